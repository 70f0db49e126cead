/*
 * Turns locker operations into PostgREST queries and remote procedure calls, and turns the replies
 * into domain objects. Full reads combine a select string with filters on the signed-in user, then
 * pass the rows through the DTOs, which report decoding issues to a log kept in shared state.
 * Creating a locker is an insert followed by the same single-locker read, with the new id
 * remembered in between. Invite codes and join requests go through one helper that translates
 * server refusals into locker errors. Update, delete, decline and kick also check that rows really
 * changed, because a write that matches nothing is no error to the server.
 */
#include "TarnwickInfrastructure/Backend/LockerRepositorySupabase.h"

#include "BackendClient/BackendErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/Social/SocialChangeError.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickInfrastructure/Backend/LockerDtoSupabase.h"
#include "TarnwickInfrastructure/Backend/SupabaseRows.h"

namespace tarnwick {
namespace {

// The name after the exclamation mark tells PostgREST which foreign key to follow from a profile
// to its sessions. The eight columns are the keys that SessionHistoryEntryDtoSupabase::fromJson
// reads; start_time, item_category_id and session_type are required there, so dropping one of them
// would make each session fail to decode.
const QString sessionColumns
    = QStringLiteral("session_history:session_history!session_history_user_id_fkey("
                     "start_time, end_time, goal_minutes, item_category_id, activity_category_id, "
                     "session_type, key_app_count, key_block_type)");

// Embeds locker_members three times: "members" is the full list to show, while the two inner joins
// exist to be filtered by user. Filtering "members" itself would cut the list down to the caller,
// whereas a filter on an inner-joined alias drops whole lockers and leaves the list complete.
QString lockersSelect()
{
    return QStringLiteral("id, name, description, created_at, members:locker_members(user_id, role, "
                          "user:profiles(id, username, avatar, ")
        + sessionColumns
        + QStringLiteral(")), invites:locker_invites(user:profiles(id, username, avatar)), "
                         "self_id:locker_members!inner(user_id), "
                         "user_membership:locker_members!inner(user_id)");
}

// Select for one locker. It needs one membership join, because readLocker filters on "self_id"
// alone, and its members carry their id only inside the embedded profile.
QString lockerSelect()
{
    return QStringLiteral("id, name, description, created_at, members:locker_members(role, user:profiles(id, "
                          "username, avatar, ")
        + sessionColumns
        + QStringLiteral(")), invites:locker_invites(user:profiles(id, username, avatar)), "
                         "self_id:locker_members!inner(user_id)");
}

// Path through the aliases used in both selects: members, then user, then session_history.
// Renaming an alias there means changing it here too, or the order and the limit no longer refer
// to the embedded sessions.
const QString memberSessions = QStringLiteral("members.user.session_history");

// Sorts the embedded sessions, not the lockers. The order matters because the queries also limit
// the sessions: descending start times make the rows that survive the limit the latest ones.
backend::OrderOptions newestSessionsFirst()
{
    return backend::OrderOptions {
        .ascending = false, .nullsFirst = false, .referencedTable = memberSessions
    };
}

// Runs a remote procedure; a refusal whose message is a locker server code becomes that LockerError.
QCoro::Task<backend::PostgrestResponse> callLockerRpc(backend::RpcCall call)
{
    // Filled in the handler and thrown after it, so handling of the PostgrestError has ended when
    // the LockerError leaves.
    std::optional<LockerError> mapped;
    try {
        backend::PostgrestResponse response = co_await call.execute();
        co_return response;
    } catch (const backend::PostgrestError& error) {
        mapped = LockerError::fromServerCode(error.message());
        // A message that is no known locker code keeps its original exception, so callers still
        // see the backend's own error and code.
        if (!mapped)
            throw;
    }
    throw *mapped;
}

// Insists on a JSON string, since toString() on a null or an object would quietly give an empty
// invite code.
QString lockerStringReply(const QJsonValue& reply)
{
    if (!reply.isString())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("LockerInviteCode"), QStringLiteral("reply"), jsonText(reply));
    return reply.toString();
}

// A write that asked for the changed rows back and got none changed nothing.
void requireChangedRows(const backend::PostgrestResponse& response, const QString& operation)
{
    // Relies on the query returning its changed rows: an array with one row passes, while an empty
    // array or a reply that is no array counts as refused.
    const QJsonValue rows = response.json();
    if (!rows.isArray() || rows.toArray().isEmpty())
        throw SocialChangeError::refused(operation);
}

// Builds the key under which createLocker remembers an unfinished creation. Name "ab" with
// description "c" gives "id|2|ab1|c", while "a" with "bc" gives "id|1|a2|bc", so the two stay
// apart although the joined texts are equal. Without a user the part before the first bar is
// empty.
QString pendingKey(const std::optional<QUuid>& userId, const QString& name, const QString& description)
{
    // Lengths first, so no pair of texts can run into another pair.
    return (userId ? uuidString(*userId) : QString()) + u'|' + QString::number(name.size()) + u'|' + name
        + QString::number(description.size()) + u'|' + description;
}

} // namespace

LockerRepositorySupabase::LockerRepositorySupabase(
    std::shared_ptr<backend::BackendClient> supabase, ErrorSink logError)
    : SupabaseRepository(std::move(supabase))
    , m_state(std::make_shared<State>(std::move(logError)))
{ }

QCoro::Task<std::vector<Locker>> LockerRepositorySupabase::fetchLockers()
{
    // Taken before the request is built, so without a signed-in user the call fails here and
    // nothing is sent.
    const QUuid userId = currentUserId();
    // A copy of the shared pointer keeps the issue log alive while the request is pending. After
    // the wait this method touches only its locals, not the repository.
    const auto state = m_state;
    // Both membership aliases are filtered by the same user, so a locker must match each inner
    // join to appear. The order and the limit of five name the session path and therefore do not
    // restrict how many lockers come back.
    const auto query = supabase()
                           .from(QStringLiteral("lockers"))
                           .select(lockersSelect())
                           .eq(QStringLiteral("self_id.user_id"), userId)
                           .eq(QStringLiteral("user_membership.user_id"), userId)
                           .order(QStringLiteral("start_time"), newestSessionsFirst())
                           .limit(recentSessionLimit, memberSessions);
    const backend::PostgrestResponse response = co_await query.execute();
    // Serves both stages below, so problems found while decoding rows and while converting them
    // end up in the same log.
    const auto report = [state](const AppDecodingError& error) { state->decodingIssues.report(error); };
    std::vector<Locker> lockers;
    for (const LockerDtoSupabase& row :
        decodeRowsLeniently<LockerDtoSupabase>(response.json(), QStringLiteral("LockerDtoSupabase"), report))
        lockers.push_back(row.toLocker(report));
    co_return lockers;
}

QCoro::Task<std::vector<LockerSummary>> LockerRepositorySupabase::fetchLockerSummaries()
{
    const auto state = m_state;
    // Sends no user filter, so the result is whatever summaries the backend lets this session see.
    const auto query = supabase().from(QStringLiteral("locker_summary")).select(QStringLiteral("*"));
    const backend::PostgrestResponse response = co_await query.execute();
    std::vector<LockerSummary> summaries;
    for (const LockerSummaryDtoSupabase& row : decodeRowsLeniently<LockerSummaryDtoSupabase>(response.json(),
             QStringLiteral("LockerSummaryDtoSupabase"),
             [state](const AppDecodingError& error) { state->decodingIssues.report(error); }))
        summaries.push_back(row.toLockerSummary());
    co_return summaries;
}

QCoro::Task<LockerSummary> LockerRepositorySupabase::fetchLockerSummary(QUuid lockerId)
{
    // With single() PostgREST answers with one object instead of an array and treats zero rows as
    // an error. That error reaches the caller unchanged here, unlike in readLocker.
    const auto query = supabase()
                           .from(QStringLiteral("locker_summary"))
                           .select(QStringLiteral("*"))
                           .eq(QStringLiteral("id"), lockerId)
                           .single();
    const backend::PostgrestResponse response = co_await query.execute();
    const QJsonValue row = response.json();
    if (!row.isObject())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("LockerSummaryDtoSupabase"), QStringLiteral("row"), jsonText(row));
    co_return LockerSummaryDtoSupabase::fromJson(row.toObject()).toLockerSummary();
}

QCoro::Task<Locker> LockerRepositorySupabase::fetchLocker(QUuid lockerId)
{
    Locker locker = co_await readLocker(lockerId);
    co_return locker;
}

// Reads one locker with its members, their recent sessions and its invites. Both fetchLocker and
// createLocker rely on it, so a change to its errors shows in both.
QCoro::Task<Locker> LockerRepositorySupabase::readLocker(QUuid lockerId)
{
    const QUuid userId = currentUserId();
    const auto state = m_state;
    const auto query = supabase()
                           .from(QStringLiteral("lockers"))
                           .select(lockerSelect())
                           .eq(QStringLiteral("id"), lockerId)
                           .eq(QStringLiteral("self_id.user_id"), userId)
                           .order(QStringLiteral("start_time"), newestSessionsFirst())
                           .limit(recentSessionLimit, memberSessions)
                           .single();
    // Set in the handler and acted on after it, so the LockerError is not thrown while the
    // PostgrestError is still being handled.
    bool notInLocker = false;
    std::optional<backend::PostgrestResponse> response;
    try {
        response = co_await query.execute();
    } catch (const backend::PostgrestError& error) {
        // PGRST116 is PostgREST's code for a result that is not exactly one row. With the id
        // filter and the inner join on the user, a missing locker and one the user does not belong
        // to look the same, and both become notInLocker. Other errors pass through.
        if (error.code() != QStringLiteral("PGRST116"))
            throw;
        notInLocker = true;
    }
    if (notInLocker)
        throw LockerError::of(LockerError::Kind::notInLocker);
    // The response is set by now: each path that left it empty has thrown.
    const QJsonValue row = response->json();
    if (!row.isObject())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("LockerDtoSupabase"), QStringLiteral("row"), jsonText(row));
    co_return LockerDtoSupabase::fromJson(row.toObject()).toLocker([state](const AppDecodingError& error) {
        state->decodingIssues.report(error);
    });
}

QCoro::Task<Locker> LockerRepositorySupabase::createLocker(QString name, QString description)
{
    const auto state = m_state;
    // Stays empty when no user can be determined; the key then has an empty user part.
    std::optional<QUuid> creator;
    try {
        creator = currentUserId();
    } catch (...) {
        // The insert goes out regardless; the backend decides, and the re-read needs a user anyway.
    }
    // Made before the first wait, so the entry belongs to the user who started the creation even
    // if the session changes meanwhile.
    const QString key = pendingKey(creator, name, description);
    // A lookup that finds nothing gives a null id, which is the signal to insert. A remembered id
    // skips the insert and goes straight to the read.
    QUuid id = state->createdNotRead.value(key);
    if (id.isNull()) {
        const auto insert = supabase()
                                .from(QStringLiteral("lockers"))
                                .insert(CreateLockerDto { name, description }.toJson())
                                .select(QStringLiteral("id"))
                                .single();
        const backend::PostgrestResponse response = co_await insert.execute();
        const QJsonValue row = response.json();
        if (!row.isObject())
            throw AppDecodingError::invalidProperty(
                QStringLiteral("InsertedLockerId"), QStringLiteral("row"), jsonText(row));
        id = JsonReader(row.toObject(), QStringLiteral("InsertedLockerId")).uuid(QStringLiteral("id"));
        // Must come before the read: if readLocker throws, this entry is what lets a second try
        // find the locker that already exists.
        state->createdNotRead.insert(key, id);
    }
    Locker locker = co_await readLocker(id);
    // Reached only after a successful read. Were the entry kept, a later wish for another locker
    // with the same texts would return this one instead of creating it.
    state->createdNotRead.remove(key);
    co_return locker;
}

QCoro::Task<> LockerRepositorySupabase::updateLocker(UpdateLockerDto record)
{
    const auto query = supabase()
                           .from(QStringLiteral("lockers"))
                           .update(record.toJson())
                           .eq(QStringLiteral("id"), record.lockerId);
    const backend::PostgrestResponse response = co_await query.execute();
    // An update whose filter matches no row still succeeds on the server, so the returned rows are
    // the evidence that something changed.
    requireChangedRows(response, QStringLiteral("update lockers"));
}

QCoro::Task<> LockerRepositorySupabase::deleteLocker(DeleteLockerDto record)
{
    const auto query
        = supabase().from(QStringLiteral("lockers")).remove().eq(QStringLiteral("id"), record.lockerId);
    const backend::PostgrestResponse response = co_await query.execute();
    requireChangedRows(response, QStringLiteral("delete lockers"));
}

QCoro::Task<QString> LockerRepositorySupabase::fetchInviteCode(QUuid lockerId)
{
    // PostgREST matches arguments by name, so "p_locker" has to equal the procedure's parameter
    // name.
    auto call = supabase().rpc(
        QStringLiteral("get_locker_invite_code"), { { QStringLiteral("p_locker"), uuidString(lockerId) } });
    const backend::PostgrestResponse response = co_await callLockerRpc(std::move(call));
    co_return lockerStringReply(response.json());
}

QCoro::Task<QString> LockerRepositorySupabase::resetInviteCode(QUuid lockerId)
{
    auto call = supabase().rpc(
        QStringLiteral("reset_locker_invite_code"), { { QStringLiteral("p_locker"), uuidString(lockerId) } });
    const backend::PostgrestResponse response = co_await callLockerRpc(std::move(call));
    co_return lockerStringReply(response.json());
}

// Expects the procedure to answer with a list of rows and uses the first. An empty list means that
// no invite fits the code, which is a LockerError; a reply of the wrong shape is a decoding error.
QCoro::Task<LockerInvitePreview> LockerRepositorySupabase::fetchInvitePreview(QString code)
{
    auto call
        = supabase().rpc(QStringLiteral("preview_locker_invite"), { { QStringLiteral("p_code"), code } });
    const backend::PostgrestResponse response = co_await callLockerRpc(std::move(call));
    const QJsonValue reply = response.json();
    const QString model = QStringLiteral("LockerPreviewDtoSupabase");
    if (!reply.isArray())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("rows"), jsonText(reply));
    const QJsonArray rows = reply.toArray();
    if (rows.isEmpty())
        throw LockerError::of(LockerError::Kind::inviteNotFound);
    if (!rows.first().isObject())
        throw AppDecodingError::invalidProperty(model, QStringLiteral("row"), jsonText(rows.first()));
    co_return LockerPreviewDtoSupabase::fromJson(rows.first().toObject()).toLockerInvitePreview();
}

QCoro::Task<> LockerRepositorySupabase::sendJoinRequest(QString code)
{
    auto call
        = supabase().rpc(QStringLiteral("send_locker_join_request"), { { QStringLiteral("p_code"), code } });
    // The reply's content is ignored; returning without an exception is the success signal.
    co_await callLockerRpc(std::move(call));
}

// Two separate requests, not one transaction. The member is added first, so a failure in between
// leaves a member with a leftover request rather than a request lost without membership. The
// record is taken by value because it is read again after the first wait.
QCoro::Task<> LockerRepositorySupabase::approveJoinRequest(ModifyLockerInviteDto record)
{
    const auto insert = supabase().from(QStringLiteral("locker_members")).insert(record.toJson());
    try {
        co_await insert.execute();
    } catch (const backend::PostgrestError& error) {
        // A unique violation: the user is a member already, from an earlier try.
        if (error.code() != QStringLiteral("23505"))
            throw;
    }
    // Matches both columns, so this user's requests to other lockers and other users' requests to
    // this one stay. The number of removed rows is not checked: a request already cleared by an
    // earlier try counts as done.
    const auto clear = supabase()
                           .from(QStringLiteral("locker_invites"))
                           .remove()
                           .match({ { QStringLiteral("locker_id"), uuidString(record.lockerId) },
                               { QStringLiteral("user_id"), uuidString(record.userId) } });
    std::exception_ptr failure;
    try {
        co_await clear.execute();
    } catch (...) {
        // Catches every kind of failure, not just backend refusals, because the member row is
        // already in place whatever went wrong. The cause travels inside approvalIncomplete.
        failure = std::current_exception();
    }
    if (failure)
        throw SocialChangeError::approvalIncomplete(failure);
}

QCoro::Task<> LockerRepositorySupabase::declineJoinRequest(ModifyLockerInviteDto record)
{
    const auto query = supabase()
                           .from(QStringLiteral("locker_invites"))
                           .remove()
                           .match({ { QStringLiteral("locker_id"), uuidString(record.lockerId) },
                               { QStringLiteral("user_id"), uuidString(record.userId) } });
    const backend::PostgrestResponse response = co_await query.execute();
    // Unlike the clearing step of an approval, declining a request that is no longer there is
    // reported as refused.
    requireChangedRows(response, QStringLiteral("delete locker_invites"));
}

QCoro::Task<> LockerRepositorySupabase::leaveLocker(QUuid lockerId)
{
    const QUuid userId = currentUserId();
    const auto query = supabase()
                           .from(QStringLiteral("locker_members"))
                           .remove()
                           .eq(QStringLiteral("locker_id"), lockerId)
                           .eq(QStringLiteral("user_id"), userId);
    // The removed rows are not checked, so leaving a locker the user is no longer in succeeds.
    co_await query.execute();
}

QCoro::Task<> LockerRepositorySupabase::kickMember(KickLockerMemberDto record)
{
    const auto query = supabase()
                           .from(QStringLiteral("locker_members"))
                           .remove()
                           .eq(QStringLiteral("locker_id"), record.lockerId)
                           .eq(QStringLiteral("user_id"), record.memberId);
    const backend::PostgrestResponse response = co_await query.execute();
    // Here a missing row is an error: the caller learns that the member was not removed by this
    // call.
    requireChangedRows(response, QStringLiteral("delete locker_members"));
}

} // namespace tarnwick
