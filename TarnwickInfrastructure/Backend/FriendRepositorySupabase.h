#pragma once

#include "TarnwickCore/Social/FriendRepository.h"
#include "TarnwickInfrastructure/Backend/SupabaseDecodingIssueLog.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <exception>
#include <functional>
#include <memory>

namespace tarnwick {

// Friends on the hosted backend: two table reads, one delete and five remote procedures. A row that
// cannot be read is left out and its problem reported once to the error sink; the rest of the reply
// is kept.
class FriendRepositorySupabase final : public SupabaseRepository, public FriendRepository
{
public:
    using ErrorSink = SupabaseDecodingIssueLog::ErrorSink;

    static constexpr int recentSessionLimit = 5;

    FriendRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase, ErrorSink logError);

    QCoro::Task<std::vector<Friend>> fetchFriends() override;
    QCoro::Task<> removeFriend(QUuid friendId) override;
    QCoro::Task<QString> fetchMyInviteCode() override;
    QCoro::Task<FriendInvitePreview> fetchInvitePreview(QString code) override;
    QCoro::Task<FriendRequestResult> sendFriendRequest(QString code) override;
    QCoro::Task<std::vector<FriendRequest>> fetchFriendRequests() override;
    QCoro::Task<> acceptFriendRequest(QUuid senderId) override;
    // A delete that removes no row (the request is gone, or the backend refused) fails with
    // SocialChangeError refused.
    QCoro::Task<> declineFriendRequest(QUuid senderId) override;

private:
    // Shared with calls in flight, which may end after the repository is gone.
    std::shared_ptr<SupabaseDecodingIssueLog> m_decodingIssues;
};

} // namespace tarnwick
