#pragma once

#include <QObject>
#include <memory>

namespace tarnwick {

class AccountViewModel;
class AppPopupViewModel;
class AppShellViewModelFactory;
class Clock;
class PageModels;
class TickSource;
class TimerFactory;

// The model behind the main window: builds, once, the view model of the popup host and of the account
// tile, and keeps the pages' models (each page's route makes its own the
// first time the page is shown) for the life of the process, so a page keeps its state however often the
// user switches away and back. Building it loads nothing. Main thread.
class ContentViewModel final : public QObject
{
    Q_OBJECT

public:
    ContentViewModel(AppShellViewModelFactory& appShellViewModelFactory, const Clock& clock,
        TimerFactory& timers, QObject* parent = nullptr);
    ~ContentViewModel() override;

    AppPopupViewModel& appPopupViewModel() const { return *m_appPopupViewModel; }
    AccountViewModel& accountViewModel() const { return *m_accountViewModel; }
    // Where the page routes keep their models.
    const std::shared_ptr<PageModels>& pageModels() const { return m_pageModels; }
    // The one beat behind the running times the window and the tray window show.
    TickSource& ticks() const { return *m_ticks; }

private:
    std::unique_ptr<TickSource> m_ticks;
    std::unique_ptr<AppPopupViewModel> m_appPopupViewModel;
    std::unique_ptr<AccountViewModel> m_accountViewModel;
    std::shared_ptr<PageModels> m_pageModels;
};

} // namespace tarnwick
