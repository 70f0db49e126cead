/*
 * Keeps a list of notifications with their fire times, mirrors it in a JSON file and posts each
 * one when it falls due. The constructor loads the file and sets the timer. add() and
 * removePending() change m_pending and then call save() and reschedule(); a change without both
 * would leave the file or the timer behind the list. One timer serves all entries: reschedule()
 * sets it for the earliest, and deliverDue() takes out what is due, saves, posts and reschedules.
 */
#include "Platform/Notifications/FreedesktopNotificationCenter.h"

#include "Platform/PlatformLog.h"
#include "TarnwickCore/Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace tarnwick::platform {
namespace {

// Written by save() and compared by load(), which treats a file with another number as damaged.
// Changing it therefore sets aside the files already stored.
constexpr int fileVersion = 1;
// Timers wake at least this often, so a suspended machine or a changed clock is noticed.
constexpr qint64 longestWaitMs = 60LL * 60 * 1000;

QJsonObject toJson(const PendingNotification& pending)
{
    QJsonObject object;
    object.insert(QStringLiteral("identifier"), pending.request.identifier);
    object.insert(QStringLiteral("title"), pending.request.title);
    object.insert(QStringLiteral("body"), pending.request.body);
    object.insert(QStringLiteral("playsDefaultSound"), pending.request.playsDefaultSound);
    // JSON numbers are doubles, which hold whole milliseconds exactly up to 2^53.
    object.insert(QStringLiteral("delayMs"), double(pending.request.delay.count()));
    object.insert(QStringLiteral("fireTime"), isoDateTimeString(pending.fireTime));
    return object;
}

PendingNotification fromJson(const QJsonValue& value)
{
    const QString model = QStringLiteral("PendingNotification");
    // There are no fields to read here, so an empty reader is made just to report the bad value.
    if (!value.isObject())
        JsonReader({}, model).failInvalid(QStringLiteral("self"), jsonText(value));
    const JsonReader reader(value.toObject(), model);
    PendingNotification pending;
    pending.request.identifier = reader.string(QStringLiteral("identifier"));
    pending.request.title = reader.string(QStringLiteral("title"));
    pending.request.body = reader.string(QStringLiteral("body"));
    pending.request.playsDefaultSound = reader.boolean(QStringLiteral("playsDefaultSound"));
    pending.request.delay = std::chrono::milliseconds(reader.integer(QStringLiteral("delayMs")));
    pending.fireTime = reader.dateTime(QStringLiteral("fireTime"));
    return pending;
}

} // namespace

FreedesktopNotificationCenter::FreedesktopNotificationCenter(
    NotificationPoster& poster, const Clock& clock, TimerFactory& timers, QString storePath, QObject* parent)
    : NotificationCenter(parent)
    , m_poster(poster)
    , m_clock(clock)
    , m_storePath(storePath.isEmpty() ? defaultStorePath() : std::move(storePath))
    , m_timer(timers.makeTimer())
{
    // Loading comes first so that reschedule() sees the stored requests. Those already overdue get
    // a wait of 0 and go out through the timer like the others.
    load();
    reschedule();
}

FreedesktopNotificationCenter::~FreedesktopNotificationCenter() = default;

QString FreedesktopNotificationCenter::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/pending-notifications.json");
}

void FreedesktopNotificationCenter::add(const NotificationRequest& request)
{
    // The fire time is absolute, so it still holds after a restart: a delay of 90000 ms added at
    // 10:00:00 fires at 10:01:30, wherever the program is by then.
    PendingNotification pending { request, m_clock.now().addMSecs(request.delay.count()).toUTC() };
    // This keeps identifiers unique in the list. A replacement goes to the end and does not take
    // the old entry's place.
    m_pending.removeIf(
        [&](const PendingNotification& p) { return p.request.identifier == request.identifier; });
    m_pending.append(std::move(pending));
    save();
    reschedule();
}

QCoro::Task<QList<PendingNotification>> FreedesktopNotificationCenter::pendingRequests()
{
    // A copy: QCoro moves from a non-const lvalue handed to co_return.
    co_return QList<PendingNotification>(m_pending);
}

void FreedesktopNotificationCenter::removePending(const QStringList& identifiers)
{
    const qsizetype removed = m_pending.removeIf(
        [&](const PendingNotification& p) { return identifiers.contains(p.request.identifier); });
    // With nothing removed, the file and the timer are still right.
    if (removed == 0)
        return;
    save();
    reschedule();
}

QCoro::Task<NotificationAuthorization> FreedesktopNotificationCenter::authorizationStatus()
{
    co_return NotificationAuthorization::authorized;
}

// Fills m_pending from the file, all or nothing. A missing file is the normal first start and is
// not logged.
void FreedesktopNotificationCenter::load()
{
    QFile file(m_storePath);
    if (!file.exists())
        return;
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable now, perhaps readable later: leave it where it is and start empty.
        qCWarning(lcPlatform) << "Cannot read the pending notifications:" << file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    try {
        const QJsonObject root = parseJsonObject(bytes, QStringLiteral("PendingNotifications"));
        const JsonReader reader(root, QStringLiteral("PendingNotifications"));
        const qint64 version = reader.integer(QStringLiteral("version"));
        if (version != fileVersion)
            reader.failInvalid(QStringLiteral("version"), QString::number(version));
        // Collected aside and moved in only after the last item has been read, so an error in one
        // item leaves m_pending empty and not half filled.
        QList<PendingNotification> pending;
        for (const QJsonValue& item : reader.array(QStringLiteral("requests")))
            pending.append(fromJson(item));
        m_pending = std::move(pending);
        return;
    } catch (const std::exception& error) {
        problem = QString::fromUtf8(error.what());
    }
    // Keep the unreadable file beside the new one rather than overwrite it.
    const QString aside = m_storePath + QStringLiteral(".corrupt-")
        + m_clock.now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // QFile::rename does not replace an existing file, so `moved` is false if one with this
    // second's name is already there.
    const bool moved = QFile::rename(m_storePath, aside);
    qCWarning(lcPlatform).noquote() << "The pending notifications file is damaged (" << problem << ");"
                                    << (moved ? QStringLiteral("kept as ") + aside
                                              : QStringLiteral("left in place"));
}

void FreedesktopNotificationCenter::save()
{
    QJsonArray requests;
    for (const PendingNotification& pending : std::as_const(m_pending))
        requests.append(toJson(pending));
    QJsonObject root;
    root.insert(QStringLiteral("version"), fileVersion);
    root.insert(QStringLiteral("requests"), requests);

    // QSaveFile does not create folders, and the data folder may not exist yet on a first run.
    QDir().mkpath(QFileInfo(m_storePath).absolutePath());
    // The data goes to a temporary file that takes the old one's place only in commit(), so a
    // failed write leaves the previous list whole.
    QSaveFile file(m_storePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0
        || !file.commit()) {
        // The list in memory stays in force, and the next save() writes all of it again.
        qCWarning(lcPlatform) << "Cannot store the pending notifications:" << file.errorString();
    }
}

void FreedesktopNotificationCenter::reschedule()
{
    if (m_pending.isEmpty()) {
        m_timer->stop();
        return;
    }
    const QDateTime now = m_clock.now();
    const auto next = std::min_element(m_pending.cbegin(), m_pending.cend(),
        [](const PendingNotification& a, const PendingNotification& b) { return a.fireTime < b.fireTime; });
    // A fire time 5 seconds ago gives 0. One 90 minutes ahead gives 3600000 ms: that wake finds
    // nothing due, and reschedule() then waits the remaining 30 minutes. The cap also keeps the
    // value within an int for the call below.
    const qint64 wait = std::clamp<qint64>(now.msecsTo(next->fireTime), 0, longestWaitMs);
    m_timer->start(int(wait), [this] { deliverDue(); });
}

void FreedesktopNotificationCenter::deliverDue()
{
    const QDateTime now = m_clock.now();
    QList<PendingNotification> due;
    // The predicate both copies out and removes, so each due entry moves to `due`, in the order of
    // adding and not of fire time.
    m_pending.removeIf([&](const PendingNotification& p) {
        if (p.fireTime > now)
            return false;
        due.append(p);
        return true;
    });
    // Saved before posting: if the program dies in between, a notification may be lost, but it is
    // not shown again after a restart.
    if (!due.isEmpty())
        save();
    for (const PendingNotification& pending : std::as_const(due))
        m_poster.post(pending.request);
    // Needed even when nothing was due, since a wake may only mark the end of a capped wait.
    reschedule();
}

} // namespace tarnwick::platform
