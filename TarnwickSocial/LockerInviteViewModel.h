#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <exception>
#include <functional>
#include <optional>

namespace tarnwick {

// Holds one locker's invite code for its invite card: fetch, reset, the link, and the last failure.
class LockerInviteViewModel final : public QObject
{
    Q_OBJECT

public:
    using CodeAction = std::function<QCoro::Task<QString>(QUuid)>;

    struct State
    {
        std::optional<QString> code;
        std::exception_ptr error;
        bool isResetting = false;

        bool operator==(const State&) const = default;
    };

    LockerInviteViewModel(QUuid lockerId, CodeAction fetchInviteCodeAction, CodeAction resetInviteCodeAction,
        QObject* parent = nullptr);

    const State& state() const { return m_state; }
    // The locker-invite page of the web site with the code; nothing while there is no code.
    std::optional<QUrl> inviteLink() const;

    // Neither throws: a failure lands in the state's error, and the code held stays.
    QCoro::Task<> fetchCode();
    QCoro::Task<> resetCode();

Q_SIGNALS:
    void stateChanged();

private:
    void setCode(const std::optional<QString>& code);
    void setError(std::exception_ptr error);
    void setResetting(bool resetting);

    QUuid m_lockerId;
    CodeAction m_fetch;
    CodeAction m_reset;
    State m_state;
};

} // namespace tarnwick
