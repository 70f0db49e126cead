#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tarnwick {

// The user's own invite code for the invite popup: loads it, copies the code or the invite link to the
// clipboard and remembers which of the two was copied last.
class InviteFriendViewModel final : public QObject
{
    Q_OBJECT
public:
    enum class CopiedItem
    {
        code,
        link
    };

    struct State
    {
        std::optional<QString> code;
        // The invite link of the code, while there is one.
        QString link;
        // The last load's failure, described.
        QString errorText;
        std::optional<CopiedItem> copied;
        bool operator==(const State&) const = default;
    };

    using FetchAction = std::function<QCoro::Task<QString>()>;
    using ClipboardWriter = std::function<void(const QString& text)>;

    InviteFriendViewModel(FetchAction fetchInviteCode, ClipboardWriter writeClipboard,
        std::function<void()> onFinished, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    QCoro::Task<> load();

public Q_SLOTS:
    void startLoad();
    void copyCode();
    void copyLink();
    void finish();

Q_SIGNALS:
    void stateChanged(const tarnwick::InviteFriendViewModel::State& state);

private:
    void update(State next);

    FetchAction m_fetch;
    ClipboardWriter m_writeClipboard;
    std::function<void()> m_onFinished;
    State m_state;
};

} // namespace tarnwick
