#pragma once

namespace tarnwick {

class AuthViewModelFactory;
class ScreenRoutes;

// The sign-in and account-mismatch popups.
void registerAccountRoutes(ScreenRoutes& routes, AuthViewModelFactory& models);

} // namespace tarnwick
