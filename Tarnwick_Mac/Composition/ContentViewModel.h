#pragma once

#include <QObject>
#include <memory>

namespace tarnwick {

class AccountViewModel;
class AppPopupViewModel;
class AppShellViewModelFactory;
class AuthService;
class StartUpHandler;

// The model behind the main window: builds, once, the view model of the popup host, of the account
// tile and of every page, and keeps them for the life of the process, so a page keeps its state however
// often the user switches away and back. Building it loads nothing. Main thread.
class ContentViewModel final : public QObject
{
    Q_OBJECT

public:
    ContentViewModel(AuthService& authService, StartUpHandler& startUpHandler,
        AppShellViewModelFactory& appShellViewModelFactory, QObject* parent = nullptr);
    ~ContentViewModel() override;

    AppShellViewModelFactory& appShellViewModelFactory() const { return m_appShellViewModelFactory; }
    AppPopupViewModel& appPopupViewModel() const { return *m_appPopupViewModel; }
    AccountViewModel& accountViewModel() const { return *m_accountViewModel; }
    // Page view models: one getter and one member per page, added with the page's screens, built in
    // the constructor after the account view model.

    // For the loading gate (whether the first authentication state is known).
    AuthService& authService() const { return m_authService; }
    // The main window runs its start when it first appears.
    StartUpHandler& startUpHandler() const { return m_startUpHandler; }

private:
    AppShellViewModelFactory& m_appShellViewModelFactory;
    std::unique_ptr<AppPopupViewModel> m_appPopupViewModel;
    std::unique_ptr<AccountViewModel> m_accountViewModel;
    // Page view models go here, in the order they are built.
    AuthService& m_authService;
    StartUpHandler& m_startUpHandler;
};

} // namespace tarnwick
