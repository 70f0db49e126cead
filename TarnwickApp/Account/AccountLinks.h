#pragma once

namespace tarnwick {

class AuthService;
class LinkHandlers;

// The browser sign-in's callback address finishes the sign-in through the account service; without a
// configured account service it is taken and ignored.
void registerAccountLinks(LinkHandlers& links, AuthService& auth, bool accountServiceConfigured);

} // namespace tarnwick
