/*
 * Adds up blocked time per app and site for a leaderboard, and works out where each of its date
 * ranges starts. Sessions are first reduced to list uses, and both overloads of totals() end in
 * the same summing and sorting. Sites are cut down to their host beforehand, so different
 * spellings of one site share a row.
 */
#include "TarnwickApp/Sessions/BlockedTotals.h"

#include <QCollator>
#include <QHash>
#include <algorithm>

namespace tarnwick {

// Our own qHash overloads would hide Qt's for built-in types.
using ::qHash;

QString toString(LeaderboardRange range)
{
    switch (range) {
    case LeaderboardRange::today:
        return QStringLiteral("today");
    case LeaderboardRange::week:
        return QStringLiteral("week");
    case LeaderboardRange::month:
        return QStringLiteral("month");
    case LeaderboardRange::year:
        return QStringLiteral("year");
    }
    // Reached only for a value outside the four cases, and gives a null string.
    return {};
}

const std::vector<LeaderboardRange>& allLeaderboardRanges()
{
    static const std::vector<LeaderboardRange> all { LeaderboardRange::today, LeaderboardRange::week,
        LeaderboardRange::month, LeaderboardRange::year };
    return all;
}

// Compares with the output of toString(), so the two cannot disagree. The match is exact: "week"
// is found, while "Week" gives nullopt.
std::optional<LeaderboardRange> leaderboardRangeFromString(const QString& raw)
{
    for (LeaderboardRange range : allLeaderboardRanges()) {
        if (toString(range) == raw)
            return range;
    }
    return std::nullopt;
}

QDateTime leaderboardStartDate(LeaderboardRange range, const QDateTime& now, const UserCalendar& calendar)
{
    const QDate today = calendar.dateOf(now);
    QDate start = today;
    switch (range) {
    case LeaderboardRange::today:
        break;
    case LeaderboardRange::week:
        // Goes back to the latest first day of the week, which may be today. With Monday as 1 and
        // Sunday as 7, a Wednesday (3) in a week starting on Sunday gives (3 - 7 + 7) % 7 = 3 days
        // back. Adding 7 keeps the remainder from going negative.
        start = today.addDays(-((today.dayOfWeek() - int(calendar.firstDayOfWeek) + 7) % 7));
        break;
    case LeaderboardRange::month:
        start = QDate(today.year(), today.month(), 1);
        break;
    case LeaderboardRange::year:
        start = QDate(today.year(), 1, 1);
        break;
    }
    return calendar.startOfDay(start);
}

size_t qHash(const BlockedTotal::Target& target, size_t seed)
{
    // The kind is mixed in through the seed, so an app and a site with the same text normally get
    // different hashes.
    return qHash(target.value, qHash(int(target.kind), seed));
}

namespace BlockedLeaderboard {

QString normalizedHost(const QString& website)
{
    QString host = website.toLower();
    host.remove(QStringLiteral("https://"));
    host.remove(QStringLiteral("http://"));
    qsizetype begin = 0;
    qsizetype end = host.size();
    auto trimmed = [](QChar c) { return c == u'/' || c == u' '; };
    while (begin < end && trimmed(host.at(begin)))
        ++begin;
    while (end > begin && trimmed(host.at(end - 1)))
        --end;
    host = host.mid(begin, end - begin);
    // The prefix is tested after trimming, since a leading space or slash would hide it.
    if (host.startsWith(QStringLiteral("www.")))
        host.remove(0, 4);
    // The path is cut last. Before trimming, a leading slash would have cut the whole host away.
    const qsizetype slash = host.indexOf(u'/');
    if (slash >= 0)
        host.truncate(slash);
    return host;
}

QList<BlockedTotal> totals(const QList<LockSession>& sessions, const QDateTime& now)
{
    QList<ListUse> uses;
    for (const LockSession& session : sessions) {
        // Sessions of another blocking type are left out. Each one kept counts as a single
        // session, with its minutes taken up to now.
        if (session.blockType == AppGroupBlockingType::block)
            uses.append(ListUse { session.apps, session.websites, session.elapsedMinutes(now), 1 });
    }
    return totals(uses);
}

// Credits the full minutes of a use to each target in it. One use of 30 minutes with an app and a
// site gives both 30, so the rows together can exceed the real time.
QList<BlockedTotal> totals(const QList<ListUse>& uses)
{
    // Rows keep the order their targets first appeared in, so ties come out the same way every time.
    QList<BlockedTotal> rows;
    QHash<BlockedTotal::Target, qsizetype> rowOf;

    for (const ListUse& use : uses) {
        QList<BlockedTotal::Target> order;
        QHash<BlockedTotal::Target, QString> labels;
        // Gathers the targets of one use without duplicates, so a site listed twice in different
        // spellings is not credited twice.
        auto note = [&](const BlockedTotal::Target& target, const QString& label) {
            if (!labels.contains(target))
                order.append(target);
            labels.insert(target, label); // a later entry's label wins within one session
        };
        for (const GroupApp& app : use.apps)
            note(BlockedTotal::Target::app(app.bundleID), app.name);
        for (const QString& website : use.websites) {
            const QString host = normalizedHost(website);
            if (!host.isEmpty())
                note(BlockedTotal::Target::site(host), host);
        }

        for (const BlockedTotal::Target& target : order) {
            // The map holds positions and not pointers, because appending may move the rows in
            // memory. The positions are valid only until the sort below.
            const auto found = rowOf.constFind(target);
            if (found != rowOf.constEnd()) {
                BlockedTotal& row = rows[*found];
                // Uses of 30 and 45 minutes with the same target add up to 75 minutes in one row.
                // The row keeps the label of the use that created it.
                row.minutes += int(use.minutes);
                row.sessions += use.sessions;
            } else {
                rowOf.insert(target, rows.size());
                rows.append(BlockedTotal { target, labels.value(target), int(use.minutes), use.sessions });
            }
        }
    }

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Most minutes come first, and equal minutes are ordered by name without regard to case. Rows
    // equal in both keep their first-seen order, which is why the sort has to be stable.
    std::stable_sort(rows.begin(), rows.end(), [&](const BlockedTotal& a, const BlockedTotal& b) {
        if (a.minutes != b.minutes)
            return a.minutes > b.minutes;
        return collator.compare(a.name, b.name) < 0;
    });
    return rows;
}

} // namespace BlockedLeaderboard

} // namespace tarnwick
