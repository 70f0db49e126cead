#pragma once

#include <QObject>
#include <memory>

namespace tarnwick {

class AccountViewModel;
class AuthViewModelFactory;
class Clock;
class PageModels;
class TickSource;
class TimerFactory;

// The model behind the main window: builds, once, the view model of the account tile, and keeps the
// pages' models (each page's route makes its own the first time the page is shown) for the life of the
// process, so a page keeps its state however often the user switches away and back. Building it loads
// nothing. Main thread.
class ContentViewModel final : public QObject
{
    Q_OBJECT

public:
    ContentViewModel(const AuthViewModelFactory& auth, const Clock& clock, TimerFactory& timers,
        QObject* parent = nullptr);
    ~ContentViewModel() override;

    AccountViewModel& accountViewModel() const { return *m_accountViewModel; }
    // Where the page routes keep their models.
    const std::shared_ptr<PageModels>& pageModels() const { return m_pageModels; }
    // The one beat behind the running times the window and the tray window show.
    TickSource& ticks() const { return *m_ticks; }

private:
    std::unique_ptr<TickSource> m_ticks;
    std::unique_ptr<AccountViewModel> m_accountViewModel;
    std::shared_ptr<PageModels> m_pageModels;
};

} // namespace tarnwick
