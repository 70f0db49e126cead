/*
 * Fetches or resets a locker's invite code through two callbacks and turns the outcome into state:
 * a code on success, an error on failure. Both operations clear the old error before they wait and
 * check afterwards that the model still exists. inviteLink() is derived from the code on demand,
 * so it cannot go stale.
 */
#include "TarnwickSocial/LockerInviteViewModel.h"

#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/TarnwickLinks.h"
#include "TarnwickSocial/Attempt.h"

#include <QPointer>

namespace tarnwick {

LockerInviteViewModel::LockerInviteViewModel(
    QUuid lockerId, CodeAction fetchInviteCodeAction, CodeAction resetInviteCodeAction, QObject* parent)
    : QObject(parent)
    , m_lockerId(lockerId)
    , m_fetch(std::move(fetchInviteCodeAction))
    , m_reset(std::move(resetInviteCodeAction))
{ }

std::optional<QUrl> LockerInviteViewModel::inviteLink() const
{
    if (!m_state.code)
        return std::nullopt;
    return TarnwickLinks::lockerInvite(*m_state.code);
}

QCoro::Task<> LockerInviteViewModel::fetchCode()
{
    QPointer<LockerInviteViewModel> self(this);
    setError(nullptr);
    const Attempt<QString> answer = co_await attempt(m_fetch(m_lockerId));
    // A closed card, or an answer for the previous account, changes nothing.
    if (!self || isCancellationError(answer.failure))
        co_return;
    // A failure leaves the earlier code in place, so code and error can both be set.
    if (answer.failure)
        setError(answer.failure);
    else
        setCode(answer.value);
}

QCoro::Task<> LockerInviteViewModel::resetCode()
{
    QPointer<LockerInviteViewModel> self(this);
    setResetting(true);
    setError(nullptr);
    const Attempt<QString> answer = co_await attempt(m_reset(m_lockerId));
    if (!self)
        co_return;
    // A cancelled reset matches neither branch and leaves code and error as they are, but it still
    // has to reach the line that lowers the busy flag.
    if (answer.failure && !isCancellationError(answer.failure))
        setError(answer.failure);
    else if (!answer.failure)
        setCode(answer.value);
    // Lowered last, so listeners see the new code or error before the reset counts as finished.
    setResetting(false);
}

void LockerInviteViewModel::setCode(const std::optional<QString>& code)
{
    if (m_state.code == code)
        return;
    m_state.code = code;
    Q_EMIT stateChanged();
}

void LockerInviteViewModel::setError(std::exception_ptr error)
{
    // Every assignment is announced, also nothing over nothing.
    m_state.error = std::move(error);
    Q_EMIT stateChanged();
}

void LockerInviteViewModel::setResetting(bool resetting)
{
    if (m_state.isResetting == resetting)
        return;
    m_state.isResetting = resetting;
    Q_EMIT stateChanged();
}

} // namespace tarnwick
