/*
 * Serves friends, invites and friend requests over table queries and remote procedures. The
 * procedure calls pass through callMapped, which turns known refusals into FriendError, while
 * table queries are executed directly and let backend errors through unchanged. Table queries are
 * filtered by the current user's id, which is read before the query is built; the procedures are
 * not sent that id as a parameter.
 */
#include "TarnwickInfrastructure/Backend/FriendRepositorySupabase.h"

#include "BackendClient/BackendErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Social/FriendError.h"
#include "TarnwickCore/Social/SocialChangeError.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickInfrastructure/Backend/FriendDtoSupabase.h"
#include "TarnwickInfrastructure/Backend/SupabaseRows.h"

namespace tarnwick {
namespace {

// In this PostgREST select, the word before ":" names the embedded object and the one after "!"
// picks the foreign key to follow. FriendDtoSupabase looks up "friend" and "session_history", and
// fetchFriends sorts and limits by the path "friend.session_history", so a renamed alias must
// change there too.
const QString friendsSelect = QStringLiteral(R"(
    friend:profiles!friendships_friend_id_fkey(
        id,
        username,
        avatar,
        session_history:session_history!session_history_user_id_fkey(
            start_time, end_time, goal_minutes, item_category_id, activity_category_id,
            session_type, key_app_count, key_block_type
        )
    )
)");

// The alias "sender" is the key under which FriendRequestDtoSupabase::fromJson looks for the
// profile.
const QString requestsSelect = QStringLiteral(R"(
    sender:profiles!friend_requests_sender_id_fkey(id, username, avatar)
)");

// Runs a remote procedure; a refusal whose message is a friend server code becomes that FriendError.
QCoro::Task<backend::PostgrestResponse> callMapped(backend::RpcCall call)
{
    std::optional<FriendError> mapped;
    try {
        backend::PostgrestResponse response = co_await call.execute();
        co_return response;
    } catch (const backend::PostgrestError& error) {
        // The server code travels as the error's message. A message that is no known code leaves
        // the result empty, and the bare throw passes the original exception on unchanged.
        mapped = FriendError::fromServerCode(error.message());
        if (!mapped)
            throw;
    }
    // Reached only with a mapped error: success has returned above, and an unmapped error has been
    // rethrown. The dereference depends on this.
    throw *mapped;
}

QString stringReply(const QJsonValue& reply, const QString& model)
{
    // An empty string passes; null, a number, an array or an object is a decoding error.
    if (!reply.isString())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("reply"), jsonText(reply));
    return reply.toString();
}

} // namespace

FriendRepositorySupabase::FriendRepositorySupabase(
    std::shared_ptr<backend::BackendClient> supabase, ErrorSink logError)
    : SupabaseRepository(std::move(supabase))
    , m_decodingIssues(std::make_shared<SupabaseDecodingIssueLog>(std::move(logError)))
{ }

QCoro::Task<std::vector<Friend>> FriendRepositorySupabase::fetchFriends()
{
    const QUuid userId = currentUserId();
    // Copied to a local before the await, so that the code after it uses no member of the
    // repository.
    const auto issues = m_decodingIssues;
    // The order and the limit name the embedded table, so they work inside each friend: one with
    // 12 sessions brings the 5 that started last. Without the order, the limit would not pick the
    // latest ones. The friends themselves are neither sorted nor limited.
    const auto query = supabase()
                           .from(QStringLiteral("friendships"))
                           .select(friendsSelect)
                           .eq(QStringLiteral("user_id"), userId)
                           .order(QStringLiteral("start_time"),
                               backend::OrderOptions { .ascending = false,
                                   .nullsFirst = false,
                                   .referencedTable = QStringLiteral("friend.session_history") })
                           .limit(recentSessionLimit, QStringLiteral("friend.session_history"));
    const backend::PostgrestResponse response = co_await query.execute();
    const auto report = [issues](const AppDecodingError& error) { issues->report(error); };
    std::vector<Friend> friends;
    // One callback serves two levels: an unreadable friend row is dropped whole, while an
    // unreadable session met in toFriend costs just that session.
    for (const FriendDtoSupabase& row :
        decodeRowsLeniently<FriendDtoSupabase>(response.json(), QStringLiteral("FriendDtoSupabase"), report))
        friends.push_back(row.toFriend(report));
    co_return friends;
}

QCoro::Task<> FriendRepositorySupabase::removeFriend(QUuid friendId)
{
    auto call = supabase().rpc(
        QStringLiteral("remove_friend"), { { QStringLiteral("p_friend"), uuidString(friendId) } });
    // The reply is not read; a call that ends without an exception counts as success.
    co_await callMapped(std::move(call));
}

QCoro::Task<QString> FriendRepositorySupabase::fetchMyInviteCode()
{
    auto call = supabase().rpc(QStringLiteral("get_my_friend_invite_code"));
    const backend::PostgrestResponse response = co_await callMapped(std::move(call));
    co_return stringReply(response.json(), QStringLiteral("FriendInviteCode"));
}

QCoro::Task<FriendInvitePreview> FriendRepositorySupabase::fetchInvitePreview(QString code)
{
    auto call
        = supabase().rpc(QStringLiteral("friend_invite_preview"), { { QStringLiteral("p_code"), code } });
    const backend::PostgrestResponse response = co_await callMapped(std::move(call));
    const QJsonValue reply = response.json();
    // Just the first row is used, and later ones are ignored. A reply of the wrong shape is a
    // decoding error, in contrast to an empty list.
    if (!reply.isArray())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("FriendInvitePreviewDtoSupabase"), QStringLiteral("rows"), jsonText(reply));
    const QJsonArray rows = reply.toArray();
    // An empty list means that the code matched no invite. Without this check before first(), it
    // would be reported as a malformed row.
    if (rows.isEmpty())
        throw FriendError(FriendError::Kind::notFound);
    if (!rows.first().isObject())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("FriendInvitePreviewDtoSupabase"), QStringLiteral("row"), jsonText(rows.first()));
    co_return FriendInvitePreviewDtoSupabase::fromJson(rows.first().toObject()).toFriendInvitePreview();
}

QCoro::Task<FriendRequestResult> FriendRepositorySupabase::sendFriendRequest(QString code)
{
    auto call = supabase().rpc(QStringLiteral("send_friend_request"), { { QStringLiteral("p_code"), code } });
    const backend::PostgrestResponse response = co_await callMapped(std::move(call));
    const QJsonValue reply = response.json();
    // A reply that is not a string goes to the parser as empty text instead of raising a decoding
    // error. Text that the parser does not know ends as notFound.
    const auto result = friendRequestResultFromString(reply.isString() ? reply.toString() : QString());
    if (!result)
        throw FriendError(FriendError::Kind::notFound);
    co_return *result;
}

QCoro::Task<std::vector<FriendRequest>> FriendRepositorySupabase::fetchFriendRequests()
{
    const QUuid userId = currentUserId();
    const auto issues = m_decodingIssues;
    const auto query = supabase()
                           .from(QStringLiteral("friend_requests"))
                           .select(requestsSelect)
                           .eq(QStringLiteral("recipient_id"), userId)
                           .order(QStringLiteral("created_at"),
                               backend::OrderOptions { .ascending = false, .nullsFirst = false });
    const backend::PostgrestResponse response = co_await query.execute();
    std::vector<FriendRequest> requests;
    // The result can be shorter than the reply: three rows, one of them with an unreadable id,
    // give two requests.
    for (const FriendRequestDtoSupabase& row : decodeRowsLeniently<FriendRequestDtoSupabase>(response.json(),
             QStringLiteral("FriendRequestDtoSupabase"),
             [issues](const AppDecodingError& error) { issues->report(error); }))
        requests.push_back(row.toFriendRequest());
    co_return requests;
}

QCoro::Task<> FriendRepositorySupabase::acceptFriendRequest(QUuid senderId)
{
    auto call = supabase().rpc(
        QStringLiteral("accept_friend_request"), { { QStringLiteral("p_sender"), uuidString(senderId) } });
    co_await callMapped(std::move(call));
}

QCoro::Task<> FriendRepositorySupabase::declineFriendRequest(QUuid senderId)
{
    const QUuid userId = currentUserId();
    // Both ids are needed: the sender alone would also match requests which that person sent to
    // others.
    const auto query = supabase()
                           .from(QStringLiteral("friend_requests"))
                           .remove()
                           .eq(QStringLiteral("sender_id"), senderId)
                           .eq(QStringLiteral("recipient_id"), userId);
    const backend::PostgrestResponse response = co_await query.execute();
    const QJsonValue rows = response.json();
    // A delete that matches nothing is no error to the database, so the returned rows are the
    // proof that a request was removed.
    if (!rows.isArray() || rows.toArray().isEmpty())
        throw SocialChangeError::refused(QStringLiteral("delete friend_requests"));
}

} // namespace tarnwick
