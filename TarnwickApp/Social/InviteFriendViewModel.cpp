/*
 * Holds the invite code and its link as one state that is replaced as a whole and announced when
 * it differs. A load fills in the code or an error; the copy actions write to the clipboard
 * through a callback and need a loaded code first.
 */
#include "TarnwickApp/Social/InviteFriendViewModel.h"

#include "TarnwickCore/TarnwickLinks.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QPointer>

namespace tarnwick {

InviteFriendViewModel::InviteFriendViewModel(FetchAction fetchInviteCode, ClipboardWriter writeClipboard,
    std::function<void()> onFinished, QObject* parent)
    : QObject(parent)
    , m_fetch(std::move(fetchInviteCode))
    , m_writeClipboard(std::move(writeClipboard))
    , m_onFinished(std::move(onFinished))
{ }

// Drops a state equal to the current one, so copying the same item twice writes the clipboard
// twice but signals once.
void InviteFriendViewModel::update(State next)
{
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

// Clears the last error before fetching, while an earlier code stays usable during the wait. If
// the fetch fails, that code and its link remain beside the new error text.
QCoro::Task<> InviteFriendViewModel::load()
{
    State cleared = m_state;
    cleared.errorText.clear();
    update(std::move(cleared));
    QPointer<InviteFriendViewModel> self(this);
    std::optional<QString> code;
    std::exception_ptr failure;
    try {
        code = co_await m_fetch();
    } catch (...) {
        failure = std::current_exception();
    }
    // The model may have been destroyed during the wait; no member may be touched before this
    // check.
    if (!self)
        co_return;
    // Taken afresh after the wait, so a copy made meanwhile keeps its mark.
    State next = m_state;
    if (code) {
        next.code = *code;
        next.link = TarnwickLinks::friendInvite(*code).toString(QUrl::FullyEncoded);
    } else {
        next.errorText = errorDescription(failure);
    }
    update(std::move(next));
}

void InviteFriendViewModel::startLoad()
{
    load();
}

void InviteFriendViewModel::copyCode()
{
    if (!m_state.code)
        return;
    m_writeClipboard(*m_state.code);
    State next = m_state;
    next.copied = CopiedItem::code;
    update(std::move(next));
}

void InviteFriendViewModel::copyLink()
{
    // The link is set together with the code, so testing the code covers it.
    if (!m_state.code)
        return;
    m_writeClipboard(m_state.link);
    State next = m_state;
    next.copied = CopiedItem::link;
    update(std::move(next));
}

void InviteFriendViewModel::finish()
{
    if (m_onFinished)
        m_onFinished();
}

} // namespace tarnwick
