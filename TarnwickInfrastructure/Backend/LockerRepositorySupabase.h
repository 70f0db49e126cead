#pragma once

#include "TarnwickCore/Social/LockerRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseDecodingIssueLog.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <QHash>
#include <memory>

namespace tarnwick {

// Lockers on the hosted backend: reads of "lockers" and "locker_summary", direct writes of "lockers",
// "locker_members" and "locker_invites", and four remote procedures for codes and join requests.
// Updates and deletes that change no row (the backend's row rules refused them, or the row is gone)
// fail with SocialChangeError refused instead of passing for success.
class LockerRepositorySupabase final : public SupabaseRepository, public LockerRepository
{
public:
    using ErrorSink = SupabaseDecodingIssueLog::ErrorSink;

    static constexpr int recentSessionLimit = 5;

    LockerRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase, ErrorSink logError);

    QCoro::Task<std::vector<Locker>> fetchLockers() override;
    QCoro::Task<std::vector<LockerSummary>> fetchLockerSummaries() override;
    QCoro::Task<LockerSummary> fetchLockerSummary(QUuid lockerId) override;
    QCoro::Task<Locker> fetchLocker(QUuid lockerId) override;
    // A locker whose insert succeeded but whose re-read failed is remembered by its texts, so that
    // trying again with the same name and description re-reads it instead of making a second one.
    QCoro::Task<Locker> createLocker(QString name, QString description) override;
    QCoro::Task<> updateLocker(UpdateLockerDto record) override;
    QCoro::Task<> deleteLocker(DeleteLockerDto record) override;
    QCoro::Task<QString> fetchInviteCode(QUuid lockerId) override;
    QCoro::Task<QString> resetInviteCode(QUuid lockerId) override;
    QCoro::Task<LockerInvitePreview> fetchInvitePreview(QString code) override;
    QCoro::Task<> sendJoinRequest(QString code) override;
    // Adds the member, then clears the request. A member row that already exists counts as added, so
    // trying again finishes an approval whose second step failed; that failure is reported as
    // SocialChangeError approvalIncomplete.
    QCoro::Task<> approveJoinRequest(ModifyLockerInviteDto record) override;
    QCoro::Task<> declineJoinRequest(ModifyLockerInviteDto record) override;
    QCoro::Task<> leaveLocker(QUuid lockerId) override;
    QCoro::Task<> kickMember(KickLockerMemberDto record) override;

private:
    struct State
    {
        explicit State(ErrorSink sink)
            : decodingIssues(std::move(sink))
        { }
        SupabaseDecodingIssueLog decodingIssues;
        // Lockers inserted whose re-read failed, by the creating user and the texts.
        QHash<QString, QUuid> createdNotRead;
    };
    QCoro::Task<Locker> readLocker(QUuid lockerId);

    // Shared with calls in flight, which may end after the repository is gone.
    std::shared_ptr<State> m_state;
};

} // namespace tarnwick
