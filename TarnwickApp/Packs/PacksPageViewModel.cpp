/*
 * Derives the page's state from three inputs: the sign-in flag, the session model's state and a
 * stale mark that hides that state. Slots change the inputs and may start a load, and refresh()
 * recomputes the result and signals only when it differs. The session model's own changes arrive
 * at the same refresh().
 */
#include "TarnwickApp/Packs/PacksPageViewModel.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

PacksPageViewModel::State PacksPageViewModel::stateFor(
    bool signedIn, const PacksSessionViewModel::State& session)
{
    if (!signedIn)
        return {};
    switch (session.kind) {
    case PacksSessionViewModel::State::Kind::loading:
        return { Shown::loading, nullptr, {} };
    case PacksSessionViewModel::State::Kind::ready:
        return { Shown::ready, session.session, {} };
    case PacksSessionViewModel::State::Kind::failed:
        // A failed state without an error kind still gets a message, that of serverError.
        return { Shown::failed, nullptr,
            PobbiSessionError(session.error.value_or(PobbiSessionError::Kind::serverError)).message() };
    }
    return {};
}

PacksPageViewModel::PacksPageViewModel(
    PacksSessionViewModel& session, bool signedIn, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_viewManager(viewManager)
    , m_signedIn(signedIn)
{
    connect(&session, &PacksSessionViewModel::stateChanged, this, &PacksPageViewModel::refresh);
    refresh();
}

void PacksPageViewModel::setSignedIn(bool signedIn)
{
    // Compared before m_signedIn is overwritten; a repeated true is no new sign-in and starts no
    // load.
    const bool signedInNow = signedIn && !m_signedIn;
    m_signedIn = signedIn;
    if (!signedIn)
        m_stale = true;
    if (signedInNow && m_shown)
        startLoad();
    // Needed even after startLoad(): a session model that was already loading emits nothing, and
    // the page would stay on signedOut.
    refresh();
}

void PacksPageViewModel::startLoad()
{
    // Cleared before load(), which can signal before it returns; refresh() would still ignore the
    // session's state then.
    m_stale = false;
    m_session.load();
}

void PacksPageViewModel::refresh()
{
    // While stale, a default state stands in for the session's, which reads as loading.
    State next = stateFor(m_signedIn, m_stale ? PacksSessionViewModel::State {} : m_session.state());
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

void PacksPageViewModel::setShown(bool shown)
{
    // Only the change from hidden to shown counts, so a repeated setShown(true) keeps the running
    // session.
    const bool appeared = shown && !m_shown;
    m_shown = shown;
    if (appeared && m_signedIn)
        startLoad();
}

void PacksPageViewModel::signIn()
{
    m_viewManager.present(AccountPopups::signIn(), true);
}

void PacksPageViewModel::retry()
{
    if (m_signedIn)
        startLoad();
}

} // namespace tarnwick
