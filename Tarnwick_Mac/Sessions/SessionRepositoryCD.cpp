#include "Tarnwick_Mac/Sessions/SessionRepositoryCD.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/CoreErrors.h"
#include "Tarnwick_Mac/AppGroups/StoredLists.h"

namespace tarnwick {
namespace {

const QString modelName = QStringLiteral("SessionModel");
const QString endTimeKey = QStringLiteral("endTime");
const QString startTimeKey = QStringLiteral("startTime");
const QString isDiscardedKey = QStringLiteral("isDiscarded");

// Gives an empty list when the bytes are absent or can't be decoded, so a damaged allowed-apps
// list doesn't cost the whole session. Errors other than AppDecodingError still go to the caller.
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

// The shared base of fetchRecent and endedSince: the session has an end time and was not
// discarded.
FetchRequest endedAndKept()
{
    FetchRequest request;
    request.present = { endTimeKey };
    request.equalTo = { { isDiscardedKey, false } };
    return request;
}

} // namespace

// The id, group, start time, block type and apps are required, and a block type string that isn't
// recognised counts as invalid. The checks come first because the values are dereferenced without
// a test below. A missing group name is tolerated and becomes an empty string.
LockSession DomainConversion<SessionEntityCD>::toDomain(const SessionEntityCD& row)
{
    if (!row.id)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("id"));
    if (!row.groupId)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("groupId"));
    if (!row.startTime)
        throw PersistenceError::missingEntityProperty(modelName, QStringLiteral("startTime"));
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
    // Unlike the allowed apps below, a decoding error here is not caught, so the conversion fails
    // rather than return a session with no apps.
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

SessionRepositoryCD::SessionRepositoryCD(PersistenceService& persistenceService, AnalyticsHub& analytics)
    : CoreDataRepository(persistenceService)
    , m_unreadableRows(analytics)
{ }

SessionRepositoryCD::~SessionRepositoryCD() = default;

QList<LockSession> SessionRepositoryCD::fetchSessions(const FetchRequest& request)
{
    const auto sessions
        = read([&](StoreContext& store) { return m_unreadableRows.fetch<SessionEntityCD>(store, request); });
    return QList<LockSession>(sessions.begin(), sessions.end());
}

std::optional<LockSession> SessionRepositoryCD::fetchActive()
{
    FetchRequest request;
    // The null QVariant matches rows with no end time. Should several be running, the latest start
    // wins: of sessions begun at 09:00 and 10:00, the one from 10:00 is returned.
    request.equalTo = { { endTimeKey, QVariant() } };
    request.sortBy = startTimeKey;
    request.ascending = false;
    request.limit = 1;
    const QList<LockSession> running = fetchSessions(request);
    if (running.isEmpty())
        return std::nullopt;
    return running.front();
}

QList<LockSession> SessionRepositoryCD::fetchRecent(int limit)
{
    FetchRequest request = endedAndKept();
    request.sortBy = startTimeKey;
    request.ascending = false;
    // Zero or a negative limit sets none, so every ended and kept session is returned.
    if (limit > 0)
        request.limit = limit;
    return fetchSessions(request);
}

// The date is compared with the start time, not the end time. With a date of 10:00, a session from
// 09:50 to 10:20 is left out, and one begun at 10:05 is included once it has ended. No sort is
// set, so callers can't count on an order.
QList<LockSession> SessionRepositoryCD::endedSince(const QDateTime& date)
{
    FetchRequest request = endedAndKept();
    request.atLeast = { { startTimeKey, date } };
    return fetchSessions(request);
}

// Oldest first. There is no filter on the end time or the discarded flag, so running and discarded
// sessions are returned as well.
QList<LockSession> SessionRepositoryCD::fetchUnsynced()
{
    FetchRequest request;
    request.equalTo = { { QStringLiteral("historySynced"), false } };
    request.sortBy = startTimeKey;
    request.ascending = true;
    return fetchSessions(request);
}

std::optional<SessionEntityCD> SessionRepositoryCD::findEntity(const QUuid& id)
{
    return read([&](StoreContext& store) { return store.fetchById<SessionEntityCD>(id); });
}

SessionEntityCD SessionRepositoryCD::toEntity(const LockSession& session)
{
    SessionEntityCD row;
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

void SessionRepositoryCD::save(const LockSession& session)
{
    // Every attribute is rewritten, so the row mirrors the session last saved.
    context().upsert(toEntity(session));
    // The base class name is needed because the save above hides the inherited one that takes no
    // arguments.
    CoreDataRepository::save();
}

} // namespace tarnwick
