#pragma once

#include <memory>

namespace tarnwick {

class AuthViewModelFactory;
class ScreenRoutes;

// The sign-in and account-mismatch popups.
void registerAccountRoutes(ScreenRoutes& routes, std::shared_ptr<const AuthViewModelFactory> models);

} // namespace tarnwick
