/*
 * Turns changes in the locker service, the account and the navigation into one page state. Their
 * signals run refresh(), which rebuilds the state from scratch with makeState(), matches the held
 * detail model to the open locker and emits stateChanged only on a real difference. The user's
 * actions do not write the state: they call the service or the view manager, and the page changes
 * when those signal back.
 */
#include "TarnwickApp/Social/LockersViewModel.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/LockerDetailViewModel.h"
#include "TarnwickApp/Social/SocialPageLoad.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickSocial/LockerService.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <algorithm>

namespace tarnwick {

LockersViewModel::LockersViewModel(LockerService& lockerService, AuthService& authService,
    ViewManager& viewManager, NetworkMonitor& network, bool backendConfigured, QObject* parent)
    : QObject(parent)
    , m_lockerService(lockerService)
    , m_authService(authService)
    , m_viewManager(viewManager)
    , m_backendConfigured(backendConfigured)
{
    connect(&m_lockerService, &LockerService::lockerSummariesChanged, this, &LockersViewModel::refresh);
    connect(&m_lockerService, &LockerService::hasInitialLoadedChanged, this, &LockersViewModel::refresh);
    connect(&m_lockerService, &LockerService::loadingErrorChanged, this, &LockersViewModel::refresh);
    connect(&m_authService, &AuthService::accountChanged, this, &LockersViewModel::refresh);
    connect(&m_viewManager, &ViewManager::currentDetailChanged, this, &LockersViewModel::refresh);
    connect(&network, &NetworkMonitor::connectivityChanged, this, &LockersViewModel::retryOnReconnect);
    // The services may already hold lockers and an open detail, which no later signal would
    // announce.
    refresh();
}

// Defined here, where LockerDetailViewModel is a complete type, as the unique_ptr needs to delete
// it.
LockersViewModel::~LockersViewModel() = default;

void LockersViewModel::sortByName(std::vector<LockerSummary>& lockers)
{
    // Names that differ only in case compare as equal, so "Attic" and "attic" keep the service's
    // order; only a stable sort guarantees that.
    std::stable_sort(lockers.begin(), lockers.end(), [](const LockerSummary& a, const LockerSummary& b) {
        return QString::localeAwareCompare(a.name.toCaseFolded(), b.name.toCaseFolded()) < 0;
    });
}

LockersViewModel::State LockersViewModel::makeState() const
{
    State state;
    // Returns before any locker is read, so a signed-out state has no open locker and refresh()
    // drops the detail model.
    if (const auto gate = socialPageGate(m_backendConfigured, m_authService)) {
        state.shows = *gate;
        return state;
    }
    state.lockers = m_lockerService.lockerSummaries();
    sortByName(state.lockers);
    if (const OpenLocker* open = m_viewManager.currentDetail().get<OpenLocker>()) {
        // A locker no longer among the summaries leaves the page on its list.
        const auto found = std::find_if(state.lockers.begin(), state.lockers.end(),
            [&](const LockerSummary& summary) { return summary.id == open->id; });
        if (found != state.lockers.end()) {
            state.shows = Shows::detail;
            state.openLocker = *found;
            return state;
        }
    }
    state.shows = socialPageListShows(m_lockerService, state.lockers.empty(), state.errorText);
    return state;
}

void LockersViewModel::refresh()
{
    State next = makeState();
    // The detail model follows the open locker's id: another locker gets a fresh model.
    const std::optional<QUuid> openId = next.openLocker ? std::optional(next.openLocker->id) : std::nullopt;
    const std::optional<QUuid> heldId = m_detail ? std::optional(m_detail->summary().id) : std::nullopt;
    // Only ids are compared: a renamed locker keeps its model, and with it what the user has open
    // there.
    if (openId != heldId) {
        // Deleted later, not at once, because this refresh may run inside a call that the old
        // model itself started and that still has to return.
        if (m_detail)
            m_detail.release()->deleteLater();
        if (next.openLocker)
            m_detail
                = std::make_unique<LockerDetailViewModel>(*next.openLocker, m_lockerService, m_viewManager);
    }
    // The detail model is swapped before the signal, so a listener finds detail() already matching
    // openLocker.
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

QCoro::Task<> LockersViewModel::load(bool force)
{
    return loadSocialPage<&LockerService::refreshSummaries>(
        m_lockerService, m_authService, m_backendConfigured, force);
}

void LockersViewModel::retryOnReconnect(bool isConnected)
{
    // A reconnect with no stored error loads nothing. The task is not awaited: it starts at once,
    // and loadSocialPage() catches what the service throws.
    if (isConnected && m_lockerService.loadingError())
        load(true);
}

void LockersViewModel::reload()
{
    load(true);
}

void LockersViewModel::presentCreateLocker()
{
    m_viewManager.present(SocialPopups::createLocker(), true);
}

void LockersViewModel::presentJoinLocker()
{
    m_viewManager.present(SocialPopups::joinLocker(std::nullopt), true);
}

void LockersViewModel::presentSignIn()
{
    m_viewManager.present(AccountPopups::signIn(), true);
}

void LockersViewModel::showLocker(const QUuid& id)
{
    m_viewManager.showDetail(SharedPayload::of(OpenLocker { id }), QStringLiteral("locker"));
}

void LockersViewModel::closeLocker()
{
    // An empty detail holds no OpenLocker, so makeState() goes on to the list states.
    m_viewManager.showDetail({});
}

} // namespace tarnwick
