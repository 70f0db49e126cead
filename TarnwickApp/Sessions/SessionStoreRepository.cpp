#include "TarnwickApp/Sessions/SessionStoreRepository.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppGroups/StoredLists.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreReadWorker.h"

#include <QCoroFuture>

namespace tarnwick {
namespace {

const QString modelName = QStringLiteral("SessionModel");
const QString endTimeKey = QStringLiteral("endTime");
const QString startTimeKey = QStringLiteral("startTime");
const QString isDiscardedKey = QStringLiteral("isDiscarded");

// Absent or undecodable bytes give an empty list, so damaged allowed apps do not cost the whole
// session. Other exceptions pass through.
QList<GroupApp> readableAppsOrNone(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return {};
    try {
        return StoredLists::decodeApps(*bytes);
    } catch (const AppDecodingError&) {
        return {};
    }
}

// The common filter for finished sessions: requiring an end time leaves out a running one. Callers
// add their own order, limit or date.
FetchRequest endedAndKept()
{
    FetchRequest request;
    request.present = { endTimeKey };
    request.equalTo = { { isDiscardedKey, false } };
    return request;
}

} // namespace

// Throws when a row lacks something a session cannot do without, and lets the other columns fall
// back to an empty or absent value.
LockSession DomainConversion<SessionStoreEntity>::toDomain(const SessionStoreEntity& row)
{
    if (!row.id)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("id"));
    if (!row.groupId)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("groupId"));
    if (!row.startTime)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("startTime"));
    // A missing type and an unknown one both end as nullopt and raise the same error, with "nil"
    // as the reported text when the column is empty.
    const auto blockType = row.blockType ? appGroupBlockingTypeFromString(*row.blockType) : std::nullopt;
    if (!blockType)
        throw PersistenceError::invalidEntityProperty(
            modelName, QStringLiteral("blockType"), row.blockType.value_or(QStringLiteral("nil")));
    if (!row.appsJSON)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("appsJSON"));

    LockSession session;
    session.id = *row.id;
    session.groupId = *row.groupId;
    session.groupName = row.groupName.value_or(QString());
    session.blockType = *blockType;
    // Not guarded like the allowed apps below: without a readable list of apps the row as a whole
    // fails to convert.
    session.apps = StoredLists::decodeApps(*row.appsJSON);
    session.websites = StoredLists::decodeStringArray(row.websitesJSON);
    session.blocksWebsites = row.blocksWebsites;
    session.allowedApps = readableAppsOrNone(row.allowedAppsJSON);
    session.allowedWebsites = StoredLists::decodeStringArray(row.allowedWebsitesJSON);
    session.startTime = *row.startTime;
    if (row.goalMinutes)
        session.goalMinutes = int(*row.goalMinutes);
    session.isStrict = row.isStrict;
    session.scheduleId = row.scheduleId;
    session.endTime = row.endTime;
    if (row.outcome)
        session.outcome = lockSessionOutcomeFromString(*row.outcome);
    session.isDiscarded = row.isDiscarded;
    session.historySynced = row.historySynced;
    session.knocks = row.knocks;
    return session;
}

// The reporter is shared so that fetchUnsynced can hold it weakly during its wait and notice that
// the repository has gone.
SessionStoreRepository::SessionStoreRepository(
    PersistenceService& persistenceService, AnalyticsHub& analytics)
    : StoreRepository(persistenceService)
    , m_unreadableRows(std::make_shared<UnreadableRowReporter>(analytics))
{ }

SessionStoreRepository::~SessionStoreRepository() = default;

QList<LockSession> SessionStoreRepository::fetchSessions(const FetchRequest& request)
{
    const auto sessions = read(
        [&](StoreContext& store) { return m_unreadableRows->fetch<SessionStoreEntity>(store, request); });
    return QList<LockSession>(sessions.begin(), sessions.end());
}

std::optional<LockSession> SessionStoreRepository::fetchActive()
{
    FetchRequest request;
    // The empty QVariant asks for rows without an end time. Should several exist, the descending
    // order and the limit of 1 pick the one started last.
    request.equalTo = { { endTimeKey, QVariant() } };
    request.sortBy = startTimeKey;
    request.ascending = false;
    request.limit = 1;
    const QList<LockSession> running = fetchSessions(request);
    if (running.isEmpty())
        return std::nullopt;
    return running.front();
}

QList<LockSession> SessionStoreRepository::fetchRecent(int limit)
{
    FetchRequest request = endedAndKept();
    request.sortBy = startTimeKey;
    request.ascending = false;
    // Zero or a negative number sets no limit on the request.
    if (limit > 0)
        request.limit = limit;
    return fetchSessions(request);
}

QList<LockSession> SessionStoreRepository::endedSince(const QDateTime& date)
{
    FetchRequest request = endedAndKept();
    // The date is compared with the start time, so a session that began before it and ended after
    // it is not returned.
    request.atLeast = { { startTimeKey, date } };
    return fetchSessions(request);
}

// The worker is made on first use; with a store in memory both callers return before asking for
// it.
StoreReadWorker& SessionStoreRepository::reads()
{
    if (!m_reads)
        m_reads = std::make_unique<StoreReadWorker>();
    return *m_reads;
}

QCoro::Task<QList<LockSession>> SessionStoreRepository::fetchUnsynced()
{
    // There is no filter on the end time or the discarded flag, so a running session and discarded
    // ones are included. The oldest come first.
    FetchRequest request;
    request.equalTo = { { QStringLiteral("historySynced"), false } };
    request.sortBy = startTimeKey;
    request.ascending = true;
    const QString path = read([](StoreContext& store) { return store.filePath(); });
    if (path == StoreConnection::inMemoryPath())
        co_return fetchSessions(request);
    // The request is captured by value because the read may outlast this call's caller. The worker
    // returns raw rows and leaves conversion to the code after the wait.
    QFuture<std::vector<SessionStoreEntity>> answer
        = reads().run<std::vector<SessionStoreEntity>>(path, [request](StoreConnection& connection) {
              return StoreContext::fetchFrom<SessionStoreEntity>(connection, request);
          });
    // Rows are converted here, where unreadable ones are reported, and only while this object lives.
    const std::weak_ptr<UnreadableRowReporter> reporter = m_unreadableRows;
    std::vector<SessionStoreEntity> rows;
    try {
        rows = co_await answer;
    } catch (const SqlError&) {
        throw PersistenceError::unknown(std::current_exception());
    }
    // The lock keeps the reporter alive for the whole loop. When it yields null the repository has
    // been destroyed, and the answer is an empty list.
    const std::shared_ptr<UnreadableRowReporter> unreadableRows = reporter.lock();
    if (!unreadableRows)
        co_return {};
    QList<LockSession> sessions;
    for (const SessionStoreEntity& row : rows) {
        if (auto session = unreadableRows->convert(row))
            sessions.append(std::move(*session));
    }
    co_return sessions;
}

// The first half of the query covers the time from the date up to the first whole day, the second
// half the days from there on, so no session is counted twice. A session of 59999 ms adds 0
// minutes but still 1 session; one of 150000 ms adds 2 minutes.
QList<BlockedTotal> SessionStoreRepository::blockedTotalsSince(
    StoreConnection& connection, const QDateTime& date)
{
    // Sessions that blocked the same lists add up alike, so the rows are taken together by their lists
    // and only one row per distinct list is decoded. Minutes are whole and truncated per session, as
    // LockSession::elapsedMinutes counts them; lists in the order of their first session. Whole UTC
    // days come from the store's day totals; only the part of a day before the first whole one is read
    // session by session.
    static const QString sql = QStringLiteral(
        "SELECT \"appsJSON\", \"websitesJSON\", sum(\"minutes\"), sum(\"sessions\") FROM ("
        "SELECT \"appsJSON\", \"websitesJSON\", CASE WHEN \"endTime\" - \"startTime\" >= 60000 "
        "THEN (\"endTime\" - \"startTime\") / 60000 ELSE 0 END AS \"minutes\", 1 AS \"sessions\", "
        "\"pk\" AS \"firstPk\" FROM \"Session\" WHERE \"startTime\" >= ? AND \"startTime\" < ? "
        "AND \"endTime\" IS NOT NULL AND \"isDiscarded\" IS 0 AND \"blockType\" = 'block' "
        "AND \"id\" IS NOT NULL AND \"groupId\" IS NOT NULL AND \"appsJSON\" IS NOT NULL "
        "UNION ALL SELECT \"appsJSON\", \"websitesJSON\", \"minutes\", \"sessions\", \"firstPk\" "
        "FROM \"SessionDayTotal\" WHERE \"day\" >= ?) "
        "GROUP BY \"appsJSON\", \"websitesJSON\" ORDER BY min(\"firstPk\")");
    constexpr qint64 dayMs = 24 * 60 * 60 * 1000;
    // Rounded up to a day boundary: 216000000 ms is day 2.5, so whole days begin at 3 and the half
    // day before is read by session. Exactly 172800000 gives day 2 and leaves the session part
    // empty.
    const qint64 since = date.toMSecsSinceEpoch();
    // The stored day of a session is its start time divided by a day's length, truncated.
    const qint64 firstWholeDay = since > 0 ? (since + dayMs - 1) / dayMs : since / dayMs;
    QList<BlockedLeaderboard::ListUse> uses;
    // The values fill the placeholders in order: the start of the partial day, its exclusive end,
    // and the number of the first whole day.
    for (const QVariantList& row : connection.rows(sql, { since, firstWholeDay * dayMs, firstWholeDay }, 4)) {
        BlockedLeaderboard::ListUse use;
        try {
            use.apps = StoredLists::decodeApps(row.at(0).toByteArray());
        } catch (const AppDecodingError&) {
            // An unreadable list skips its whole group, since its minutes cannot be assigned to
            // any app; the other groups still count.
            continue;
        }
        // A null column is passed on as absent rather than as empty text.
        use.websites = StoredLists::decodeStringArray(
            row.at(1).isNull() ? std::nullopt : std::optional(row.at(1).toString()));
        use.minutes = row.at(2).toLongLong();
        use.sessions = row.at(3).toInt();
        uses.append(std::move(use));
    }
    return BlockedLeaderboard::totals(uses);
}

QCoro::Task<QList<BlockedTotal>> SessionStoreRepository::blockedTotalsSince(QDateTime date)
{
    const QString path = read([](StoreContext& store) { return store.filePath(); });
    // Another connection cannot see a store kept in memory (tests, a store that could not be opened).
    if (path == StoreConnection::inMemoryPath())
        co_return read([&](StoreContext& store) { return blockedTotalsSince(store.connection(), date); });
    // The lambda captures only the date and calls the static overload, so the worker needs nothing
    // from this object while it reads.
    QFuture<QList<BlockedTotal>> answer = reads().run<QList<BlockedTotal>>(
        path, [date](StoreConnection& connection) { return blockedTotalsSince(connection, date); });
    // Nothing of this object is touched once the answer is awaited: it may be gone by then.
    try {
        // An error from the worker surfaces at this await, where SqlError is wrapped so that
        // callers meet a PersistenceError.
        co_return co_await answer;
    } catch (const SqlError&) {
        throw PersistenceError::unknown(std::current_exception());
    }
}

std::optional<SessionStoreEntity> SessionStoreRepository::findEntity(const QUuid& id)
{
    return read([&](StoreContext& store) { return store.fetchById<SessionStoreEntity>(id); });
}

SessionStoreEntity SessionStoreRepository::toEntity(const LockSession& session)
{
    SessionStoreEntity row;
    row.id = session.id;
    row.groupId = session.groupId;
    row.groupName = session.groupName;
    row.blockType = toString(session.blockType);
    row.appsJSON = StoredLists::encodeApps(session.apps);
    row.websitesJSON = StoredLists::encodeStrings(session.websites);
    row.blocksWebsites = session.blocksWebsites;
    row.allowedAppsJSON = StoredLists::encodeApps(session.allowedApps);
    row.allowedWebsitesJSON = StoredLists::encodeStrings(session.allowedWebsites);
    row.startTime = session.startTime;
    if (session.goalMinutes)
        row.goalMinutes = *session.goalMinutes;
    row.isStrict = session.isStrict;
    row.scheduleId = session.scheduleId;
    row.endTime = session.endTime;
    if (session.outcome)
        row.outcome = toString(*session.outcome);
    row.isDiscarded = session.isDiscarded;
    row.historySynced = session.historySynced;
    row.knocks = session.knocks;
    return row;
}

void SessionStoreRepository::save(const LockSession& session)
{
    // Every attribute is rewritten, so the row mirrors the session last saved.
    context().upsert(toEntity(session));
    // The qualified call selects the base class's save without arguments, not this method again.
    StoreRepository::save();
}

} // namespace tarnwick
