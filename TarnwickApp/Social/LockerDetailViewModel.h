#pragma once

#include "TarnwickCore/Social/Locker.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class LockerInviteViewModel;
class LockerService;
class ViewManager;

// The model of one locker's detail page: the locker as the service holds it, its members (those with a
// session first), the open member, answering join requests, and the confirmations and edit popup the
// page asks for. It keeps no copy of the locker: every change of the service's cache redraws it.
class LockerDetailViewModel final : public QObject
{
    Q_OBJECT

public:
    enum class Body
    {
        spinner, // not loaded yet
        error, // the first load failed
        sections
    };

    struct State
    {
        // The cached locker's texts, or the summary's until it is loaded.
        QString name;
        QString description;
        // The cached locker's admin test, or the summary's until it is loaded.
        bool isSelfAdmin = false;
        bool isLoaded = false;
        Body body = Body::spinner;
        QString errorText;
        bool isUpdating = false;
        std::vector<LockerMember> members;
        std::vector<LockerInvite> invites;
        // The member whose detail is open; nothing when none is, or that member is gone.
        std::optional<LockerMember> openMember;
        bool canRemoveOpenMember = false;

        bool operator==(const State&) const = default;
    };

    LockerDetailViewModel(LockerSummary summary, LockerService& lockerService, ViewManager& viewManager,
        QObject* parent = nullptr);
    ~LockerDetailViewModel() override;

    const State& state() const { return m_state; }
    const LockerSummary& summary() const { return m_summary; }
    LockerInviteViewModel& inviteViewModel() const { return *m_invite; }

    // The cached locker's members, those with a visible session first, each group in the backend's
    // order.
    std::vector<LockerMember> members() const;
    // Only the admin, and never for themself.
    bool canRemoveMember(const QUuid& memberId) const;

    // Reads the locker into the service's cache. When the user is no longer in it, goes back to the
    // list; any other failure is shown while nothing of the locker is known.
    QCoro::Task<> load();
    QCoro::Task<> approveJoinRequest(QUuid userId);
    QCoro::Task<> declineJoinRequest(QUuid userId);

public Q_SLOTS:
    void reload();
    void approve(const QUuid& userId);
    void decline(const QUuid& userId);
    void openMember(const QUuid& memberId);
    void closeMember();
    void back();
    void presentEdit();
    // Leave for a member, disband for the admin.
    void presentLeaveOrDisband();
    void presentRemoveOpenMember();

Q_SIGNALS:
    void stateChanged(const tarnwick::LockerDetailViewModel::State& state);

private:
    void refresh();
    State makeState() const;
    QCoro::Task<> answer(QUuid userId, bool approve);

    LockerSummary m_summary;
    LockerService& m_lockerService;
    ViewManager& m_viewManager;
    std::unique_ptr<LockerInviteViewModel> m_invite;
    std::exception_ptr m_loadingError;
    bool m_isUpdating = false;
    std::optional<QUuid> m_openMemberId;
    State m_state;
};

} // namespace tarnwick
