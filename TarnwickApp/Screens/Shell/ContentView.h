#pragma once

#include "TarnwickApp/Screens/Shell/ShellViewProviders.h"
#include "TarnwickApp/Shell/MainWindowViewModel.h"
#include "TarnwickDesign/Components/NoticeLineView.h"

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
class BrowserBridgeState;
class PageTable;
class PageView;
class PersistenceService;
class PopupHost;
class RemoteImageLoader;
class SessionPillButton;
class SidebarView;
class ThemedLabel;
class TickSource;
class TimerFactory;
class ViewManager;
class WindowGateState;

// The root of the main window. It gates the window (the start-up loading view until the first
// authentication state is known, then the onboarding when there is one to finish, then the working
// window: the sidebar beside the current page), routes the current page to its view in a page frame,
// hosts the popups, carries the session pill, and starts the start-up work when first shown. What the
// gate, the start-up and the pill decide is its model's (MainWindowViewModel); it only shows that.
//
// It does not know the pages or popups: the providers build their views. Each page's view is built
// once, the first time the page is shown, and kept for the life of the window.
class ContentView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int loadingTimeoutMs = MainWindowViewModel::loadingTimeoutMs;
    using Gate = MainWindowViewModel::Gate;

    struct Collaborators
    {
        ViewManager& viewManager;
        AccountViewModel& accountViewModel;
        RemoteImageLoader& images;
        WindowGateState& gate;
        ActiveSessionSource& sessions;
        // The one beat behind the pill's timer; the timers pace the loading time-out.
        TickSource& ticks;
        TimerFactory& timers;
        // The start-up work, run once when the window is first shown.
        std::function<QCoro::Task<>()> startUp;
        PageViewProvider pages;
        // What the pages are: the sidebar lists the built ones, the headers show their titles.
        std::shared_ptr<const PageTable> pageTable;
        PopupViewProvider popups;
        // The onboarding's view; none while there is no onboarding screen.
        std::function<QWidget*(QWidget* parent)> onboarding;
        // The local store, whose write problems show as a notice under the page; none shows none.
        PersistenceService* store = nullptr;
        // The browser bridge's state, for the line under the pages; none without a bridge.
        BrowserBridgeState* bridge = nullptr;
    };

    explicit ContentView(Collaborators collaborators, QWidget* parent = nullptr);
    ~ContentView() override;

    Gate gate() const { return m_gateState; }
    SidebarView* sidebar() const { return m_sidebar; }
    PopupHost* popupHost() const { return m_popupHost; }
    SessionPillButton* sessionPill() const { return m_pill; }
    // The line under the pages saying website blocking cannot reach the browsers.
    QWidget* bridgeWarning() const { return m_bridgeWarning; }
    // The frame of a page that has been shown (nullptr before), and the one on screen.
    PageView* pageView(const AppPage& page) const;
    PageView* currentPageView() const;
    // Whether the start-up work has been started.
    bool hasStartedStartUp() const { return m_model->hasStartedStartUp(); }
    const MainWindowViewModel& model() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildWorkingWindow();
    void render(const MainWindowViewModel::State& state);
    void showCurrentPage();
    void updateSettingsHeader();
    void placePill();

    Collaborators m_c;
    std::shared_ptr<const PageTable> m_pageTable;
    std::unique_ptr<MainWindowViewModel> m_model;
    Gate m_gateState = Gate::loading;
    bool m_gateStateShown = false;

    QStackedWidget* m_gateStack;
    // Built when first shown, as the onboarding is: a start whose account state is known at once never
    // shows it.
    QWidget* m_loading = nullptr;
    QWidget* m_onboarding = nullptr;
    QSplitter* m_working;
    SidebarView* m_sidebar = nullptr;
    QWidget* m_detail = nullptr;
    QStackedWidget* m_pages = nullptr;
    NoticeLineView* m_storeNotice = nullptr;
    SessionPillButton* m_pill = nullptr;
    NoticeLineView* m_bridgeWarning = nullptr;
    PopupHost* m_popupHost;
    std::map<AppPage, PageView*> m_pageViews;
};

} // namespace tarnwick
