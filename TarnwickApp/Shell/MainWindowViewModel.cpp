/*
 * Works out what the main window shows from the gate state, the active session, the tick, the
 * store and the browser bridge. Their change signals lead to refresh, which builds a whole new
 * State, compares it with the last one and emits only on a difference. The window reports back
 * through windowShown, setPillShown and pillClicked; the first starts the start-up work, the
 * second decides whether ticks are followed.
 */
#include "TarnwickApp/Shell/MainWindowViewModel.h"

#include "TarnwickApp/Shell/ActiveSessionSource.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/BrowserBridgeState.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Shell/WindowGateState.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {
namespace {

constexpr LocalizedText kPillLocked { "Mac", "sessions.locked", "%1 is locked" };
// The design kit's button label, so the pill and its tool tip read the same.
constexpr LocalizedText kPillStart { "Design", "common.button.startSession", "Start Session" };
constexpr LocalizedText kBridgeWarning { "Mac", "shell.browserBridge.notListening",
    "Website blocking can't reach your browsers (%1). While a session blocks websites, browsers are "
    "blocked whole." };

} // namespace

MainWindowViewModel::MainWindowViewModel(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_c(std::move(collaborators))
    , m_loadingTimer(m_c.timers.makeTimer())
    , m_pillTicks(m_c.ticks.subscribe())
    , m_store(m_c.store)
{
    connect(
        &m_c.gate, &WindowGateState::hasResolvedInitialAuthStateChanged, this, &MainWindowViewModel::refresh);
    connect(&m_c.gate, &WindowGateState::isOnboardingFinishedChanged, this, &MainWindowViewModel::refresh);
    connect(&m_c.sessions, &ActiveSessionSource::activeSessionChanged, this, &MainWindowViewModel::refresh);
    // Ticks go to the subscription's other users as well; without this check a hidden pill or an
    // absent session would still cause a refresh on each one.
    connect(&m_c.ticks, &TickSource::ticked, this, [this] {
        if (m_pillTicks->isShown())
            refresh();
    });
    if (m_c.bridge)
        connect(m_c.bridge, &BrowserBridgeState::problemChanged, this, &MainWindowViewModel::refresh);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &MainWindowViewModel::refresh);
    if (m_store)
        connect(m_store, &PersistenceService::writeProblemChanged, this, &MainWindowViewModel::refresh);
    m_loadingTimer->start(loadingTimeoutMs, [this] {
        // The timer repeats, so it is stopped by hand after its first run.
        m_loadingTimer->stop();
        m_loadingTimedOut = true;
        refresh();
    });
    // Fills the state before the constructor returns, so state() is usable without waiting for a
    // signal.
    refresh();
}

MainWindowViewModel::~MainWindowViewModel() = default;

void MainWindowViewModel::refresh()
{
    State state;
    // If the authentication state is still unknown after 5000 ms, m_loadingTimedOut lets the
    // choice fall through to the onboarding test; with onboarding finished, or none to show, the
    // gate becomes working.
    if (!m_c.gate.hasResolvedInitialAuthState() && !m_loadingTimedOut)
        state.gate = Gate::loading;
    else if (!m_c.gate.isOnboardingFinished() && m_c.hasOnboarding)
        state.gate = Gate::onboarding;
    else
        state.gate = Gate::working;
    // An answer that arrives in time, say after 2000 ms, ends the countdown here.
    if (state.gate != Gate::loading)
        m_loadingTimer->stop();

    state.pill.session = m_c.sessions.activeSession();
    // Ticks are wanted only while the pill is on screen and a session runs, so both conditions are
    // worked out again on every refresh.
    m_pillTicks->setShown(m_pillShown && state.pill.session.has_value());
    if (state.pill.session) {
        // Without a session now stays a null QDateTime, so passing time alone does not make two
        // states differ.
        state.pill.now = m_c.ticks.now();
        state.pill.toolTip = kPillLocked.resolve().arg(state.pill.session->groupName);
    } else {
        state.pill.toolTip = kPillStart.resolve();
    }
    // m_store is a QPointer and turns null when the store is destroyed, which leaves the notice
    // empty; m_c.store would dangle.
    if (const auto problem = m_store ? m_store->writeProblem() : std::nullopt)
        state.storeNotice = storeWriteProblemText(*problem);

    if (m_c.bridge) {
        if (const QString problem = m_c.bridge->problem(); !problem.isEmpty())
            state.bridgeWarning = kBridgeWarning.resolve().arg(problem);
    }

    if (state == m_state)
        return;
    // Stored before the signal, so a slot that calls state() sees what it was sent.
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
}

void MainWindowViewModel::windowShown()
{
    if (m_shownOnce)
        return;
    // Set before the start-up work, whose coroutine begins running inside the call, so a nested
    // windowShown cannot start it twice.
    m_shownOnce = true;
    if (m_c.startUp)
        m_startUpTask.emplace(m_c.startUp());
    if (m_c.gate.isOnboardingFinished())
        m_c.viewManager.logCurrentScreen();
}

void MainWindowViewModel::setPillShown(bool shown)
{
    m_pillShown = shown;
    // Refreshing at once starts or stops the ticks and brings the pill's time up to date as it
    // appears.
    refresh();
}

void MainWindowViewModel::pillClicked()
{
    // Asks the source directly instead of the stored state, so the click follows the session as it
    // stands now.
    if (m_c.sessions.activeSession())
        m_c.viewManager.showPage(m_c.sessions.sessionPage());
    else
        m_c.viewManager.present(m_c.sessions.startSessionPopup(), true);
}

} // namespace tarnwick
