/*
 * Derives a session's times, analytics details, equality and hash from its stored fields. Nothing
 * here changes a session, and the current time is passed in by the caller. Equality and hash cover
 * the whole snapshot rather than just the id, so two copies of one session differ as soon as, say,
 * their knocks do. A field added to the struct has to be added to operator== as well, and may
 * enter qHash only if operator== compares it.
 */
#include "TarnwickApp/Sessions/LockSession.h"

#include "TarnwickApp/AppGroups/AppGroup.h"

namespace tarnwick {

// Our own qHash overloads would hide Qt's for built-in types.
using ::qHash;

std::optional<QDateTime> LockSession::goalEndTime() const
{
    if (!goalMinutes)
        return std::nullopt;
    // Widened before multiplying, so a large goal can't overflow int. A goal of 25 minutes on a
    // 10:00 start ends at 10:25.
    return startTime.addSecs(qint64(*goalMinutes) * 60);
}

// The exact end time already counts as reached; a session without a goal never reaches one.
bool LockSession::isGoalReached(const QDateTime& time) const
{
    const auto goalEnd = goalEndTime();
    return goalEnd && time >= *goalEnd;
}

int LockSession::elapsedMinutes(const QDateTime& now) const
{
    // Once the session has ended, `now` no longer matters.
    const QDateTime end = endTime.value_or(now);
    // 119,999 ms gives 1 minute. An end before the start gives zero or a negative number, which
    // the next line turns into 0.
    const qint64 minutes = startTime.msecsTo(end) / 60000; // truncates toward zero
    return minutes < 1 ? 0 : int(minutes);
}

SessionStartSource LockSession::startSource() const
{
    return scheduleId ? SessionStartSource::habitSchedule : SessionStartSource::app;
}

SessionAnalyticsDetails LockSession::analyticsDetails() const
{
    SessionAnalyticsDetails details;
    details.sessionId = id;
    details.sessionType = QStringLiteral("applock");
    details.lockMode = goalMinutes ? QStringLiteral("timed") : QStringLiteral("open_ended");
    details.goalMinutes = goalMinutes;
    details.contextType = scheduleId ? QStringLiteral("habit_schedule") : QStringLiteral("custom");
    details.itemCategory = QStringLiteral("phone");
    details.appGroupKind = AppGroup::analyticsKind(groupId);
    details.blockType = toString(blockType);
    details.appsCount = int(apps.size());
    return details;
}

// Texts are compared through sameText and sameTexts, and qHash puts the same fields through
// hashText. The two have to agree on what counts as equal, or equal sessions could hash
// differently.
bool operator==(const LockSession& a, const LockSession& b)
{
    return a.id == b.id && a.groupId == b.groupId && sameText(a.groupName, b.groupName)
        && a.blockType == b.blockType && a.apps == b.apps && sameTexts(a.websites, b.websites)
        && a.blocksWebsites == b.blocksWebsites && a.allowedApps == b.allowedApps
        && sameTexts(a.allowedWebsites, b.allowedWebsites) && a.startTime == b.startTime
        && a.goalMinutes == b.goalMinutes && a.isStrict == b.isStrict && a.scheduleId == b.scheduleId
        && a.endTime == b.endTime && a.outcome == b.outcome && a.isDiscarded == b.isDiscarded
        && a.historySynced == b.historySynced && a.knocks == b.knocks;
}

QString toString(LockSession::Outcome outcome)
{
    switch (outcome) {
    case LockSession::Outcome::completed:
        return QStringLiteral("completed");
    case LockSession::Outcome::unlocked:
        return QStringLiteral("unlocked");
    case LockSession::Outcome::endedEarly:
        return QStringLiteral("endedEarly");
    case LockSession::Outcome::emergency:
        return QStringLiteral("emergency");
    }
    return {};
}

// Compares with what toString writes, case included: "endedearly" gives nothing. An outcome
// missing from this list could be written but not read back.
std::optional<LockSession::Outcome> lockSessionOutcomeFromString(const QString& raw)
{
    for (auto outcome : { LockSession::Outcome::completed, LockSession::Outcome::unlocked,
             LockSession::Outcome::endedEarly, LockSession::Outcome::emergency }) {
        if (raw == toString(outcome))
            return outcome;
    }
    return std::nullopt;
}

namespace {

template <typename T> size_t hashOptional(const std::optional<T>& value, size_t seed)
{
    // Presence is hashed first, so that an absent value and a stored 0 feed different input into
    // the hash.
    seed = qHash(value.has_value(), seed);
    return value ? qHash(*value, seed) : seed;
}

size_t hashTexts(const QStringList& texts, size_t seed)
{
    // The length goes in before the items, so the point where one list ends and the next begins
    // also shapes the chained seed.
    seed = qHash(texts.size(), seed);
    for (const QString& text : texts)
        seed = hashText(text, seed);
    return seed;
}

size_t hashApps(const QList<GroupApp>& apps, size_t seed)
{
    seed = qHash(apps.size(), seed);
    for (const GroupApp& app : apps)
        seed = qHash(app, seed);
    return seed;
}

} // namespace

size_t qHash(const LockSession& s, size_t seed)
{
    seed = qHash(s.id, seed);
    seed = qHash(s.groupId, seed);
    seed = hashText(s.groupName, seed);
    seed = qHash(toString(s.blockType), seed);
    seed = hashApps(s.apps, seed);
    seed = hashTexts(s.websites, seed);
    seed = qHash(s.blocksWebsites, seed);
    seed = hashApps(s.allowedApps, seed);
    seed = hashTexts(s.allowedWebsites, seed);
    seed = qHash(s.startTime, seed);
    seed = hashOptional(s.goalMinutes, seed);
    seed = qHash(s.isStrict, seed);
    seed = hashOptional(s.scheduleId, seed);
    seed = hashOptional(s.endTime, seed);
    seed = hashOptional(s.outcome ? std::optional<QString>(toString(*s.outcome)) : std::nullopt, seed);
    seed = qHash(s.isDiscarded, seed);
    seed = qHash(s.historySynced, seed);
    return qHash(s.knocks, seed);
}

} // namespace tarnwick
