#pragma once

#include "Tarnwick_Mac/Screens/Shell/ShellViewProviders.h"

#include <QCoroTask>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

class QSplitter;
class QStackedWidget;

namespace tarnwick {

class AccountViewModel;
class ActiveSessionSource;
class Clock;
class PageView;
class PopupHost;
class RemoteImageLoader;
class RepeatingTimer;
class SessionPillButton;
class SidebarView;
class TimerFactory;
class ViewManager;
class WindowGateState;

// The root of the main window. It gates the window (the start-up loading view until the first
// authentication state is known, then the onboarding when there is one to finish, then the working
// window: the sidebar beside the current page), routes the current page to its view in a page frame,
// hosts the popups, carries the session pill, and starts the start-up work when first shown.
//
// It does not know the pages or popups: the providers build their views. Each page's view is built
// once, the first time the page is shown, and kept for the life of the window.
class ContentView final : public QWidget
{
    Q_OBJECT

public:
    // The loading view gives way after this long even when the first authentication state is still
    // unknown, so a backend that never answers cannot hold the window shut.
    static constexpr int loadingTimeoutMs = 5000;

    enum class Gate
    {
        loading,
        onboarding,
        working
    };
    Q_ENUM(Gate)

    struct Collaborators
    {
        ViewManager& viewManager;
        AccountViewModel& accountViewModel;
        RemoteImageLoader& images;
        WindowGateState& gate;
        ActiveSessionSource& sessions;
        const Clock& clock;
        TimerFactory& timers;
        // The start-up work, run once when the window is first shown.
        std::function<QCoro::Task<>()> startUp;
        PageViewProvider pages;
        PagePredicate isPageBuilt;
        PopupViewProvider popups;
        // The onboarding's view; none while there is no onboarding screen.
        std::function<QWidget*(QWidget* parent)> onboarding;
    };

    explicit ContentView(Collaborators collaborators, QWidget* parent = nullptr);
    ~ContentView() override;

    Gate gate() const { return m_gateState; }
    SidebarView* sidebar() const { return m_sidebar; }
    PopupHost* popupHost() const { return m_popupHost; }
    SessionPillButton* sessionPill() const { return m_pill; }
    // The frame of a page that has been shown (nullptr before), and the one on screen.
    PageView* pageView(AppPage page) const;
    PageView* currentPageView() const;
    // Whether the start-up work has been started.
    bool hasStartedStartUp() const { return m_startUpTask.has_value(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildWorkingWindow();
    void updateGate();
    void showCurrentPage();
    void updateSettingsHeader();
    void placePill();
    void pillClicked();

    Collaborators m_c;
    std::unique_ptr<RepeatingTimer> m_loadingTimer;
    bool m_loadingTimedOut = false;
    bool m_shownOnce = false;
    std::optional<QCoro::Task<>> m_startUpTask;
    Gate m_gateState = Gate::loading;

    QStackedWidget* m_gateStack;
    QWidget* m_loading;
    QWidget* m_onboarding = nullptr;
    QSplitter* m_working;
    SidebarView* m_sidebar = nullptr;
    QWidget* m_detail = nullptr;
    QStackedWidget* m_pages = nullptr;
    SessionPillButton* m_pill = nullptr;
    PopupHost* m_popupHost;
    std::map<AppPage, PageView*> m_pageViews;
};

} // namespace tarnwick
