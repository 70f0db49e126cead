#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickCore/Social/Locker.h"
#include "TarnwickCore/Social/LockerError.h"

#include <QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <optional>

namespace tarnwick {

// A page of the join-locker popup. Preview pages compare by the locker's id; error pages by the
// error's localised description.
struct JoinLockerPage
{
    enum class Kind
    {
        loading,
        lockerNotFound,
        inviteSummary,
        inviteSending,
        inviteSent,
        invitePending,
        alreadyAMember,
        lockerIsFull,
        joinedMaxLockers,
        inviteError,
    };

    Kind kind = Kind::loading;
    std::optional<LockerInvitePreview> lockerPreview; // inviteSummary, lockerIsFull
    std::exception_ptr error; // inviteError

    static JoinLockerPage of(Kind kind) { return { kind, std::nullopt, nullptr }; }
    static JoinLockerPage withPreview(Kind kind, LockerInvitePreview preview)
    {
        return { kind, std::move(preview), nullptr };
    }
    static JoinLockerPage failed(std::exception_ptr error)
    {
        return { Kind::inviteError, std::nullopt, std::move(error) };
    }

    // The name analytics gives the page: "can_join", "full", "not_found", "pending", "already_member",
    // "max_joined", "error" or "other".
    QString outcomeName() const;
    bool operator==(const JoinLockerPage& other) const;
};

// Drives the join-locker popup for one code: checks the joining limit, looks the invite up, sends the
// join request and reports the join analytics. No error leaves the model; each becomes a page.
class JoinLockerViewModel : public QObject
{
    Q_OBJECT

public:
    using PreviewAction = std::function<QCoro::Task<LockerInvitePreview>(QString)>;
    using SendAction = std::function<QCoro::Task<>(QString)>;

    struct State
    {
        JoinLockerPage currentView;
        std::optional<LockerInvitePreview> lockerPreview;

        bool operator==(const State&) const = default;
    };

    JoinLockerViewModel(QString code, bool canJoinLockers, PreviewAction fetchInvitePreviewAction,
        SendAction sendJoinRequestAction, AnalyticsTracking& analytics, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    const QString& code() const { return m_code; }

    virtual void setCurrentView(const JoinLockerPage& page);
    virtual void setLockerPreview(const std::optional<LockerInvitePreview>& preview);
    virtual QCoro::Task<> loadPreview();
    virtual void showPage(const JoinLockerPage& page) { setCurrentView(page); }
    // Shows the sending page at once; the answer sets the page later.
    virtual void sendJoinRequest();
    virtual void trackInviteOpened(const JoinLockerPage& page);
    virtual JoinLockerPage pageForError(const LockerError& error) const;

    // The page a preview leads to: the status first, then whether the locker is full.
    static JoinLockerPage pageForPreview(const LockerInvitePreview& preview);
    // The page a failed join request leads to, given the preview held when it was sent.
    static JoinLockerPage pageForErrorWith(
        const LockerError& error, const std::optional<LockerInvitePreview>& preview);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> send();

    QString m_code;
    bool m_canJoinLockers;
    PreviewAction m_fetchPreview;
    SendAction m_sendJoinRequest;
    AnalyticsTracking& m_analytics;
    State m_state;
};

} // namespace tarnwick
