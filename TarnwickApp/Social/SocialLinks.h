#pragma once

namespace tarnwick {

class LinkHandlers;
class ViewManager;

// Friend and locker invite addresses open their popup: one invite popup at a time, the latest address
// in place of an earlier one.
void registerSocialLinks(LinkHandlers& links, ViewManager& viewManager);

} // namespace tarnwick
