/*
 * Keeps the berry bush in memory and in step with its stored row. load() comes first, since
 * ripen() does nothing before it. After that, pick(), moveIn() and ripen() each change a copy of
 * m_state and hand it to commit(), which shows the new state, signals it and then stores it.
 * Storage errors are caught and reported, so a failed save leaves the change in memory.
 * m_writesHeld, set by load(), blocks writing while the stored row might hold something that would
 * be lost.
 */
#include "TarnwickApp/Garden/BerryService.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Garden/BerryRepository.h"
#include "TarnwickApp/Garden/BerrySettings.h"
#include "TarnwickApp/Garden/BushModel.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Settings.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace tarnwick {

namespace {

// A Boolean preference; anything that is not one (an INI file keeps "true"/"false" as text) gives the
// default.
bool readBoolean(const Settings& settings, const SettingKey<bool>& key)
{
    const QVariant value = settings.value(QString::fromUtf8(key.name));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Only these exact lower-case texts count as Booleans; "1" or "TRUE" ends at the default.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return key.defaultValue;
}

// This text is stored in Berry::day and compared as it is by ripen(). Another format would no
// longer match stored berries, and the daily limit would miss them.
QString dayKey(const QDateTime& time, const UserCalendar& calendar)
{
    return calendar.dateOf(time).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The calendar is a function asked at each use, so a change of the user's calendar takes effect
// without a new service. The preferences are read straight into the members, with no signal.
BerryService::BerryService(BerryRepository& repository, AnalyticsHub& analytics, Settings& settings,
    const Clock& clock, std::function<UserCalendar()> calendar, std::function<double()> random,
    QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_analytics(analytics)
    , m_settings(settings)
    , m_clock(clock)
    , m_calendar(calendar ? std::move(calendar) : [] { return UserCalendar::current(); })
    , m_random(random ? std::move(random) : [] { return QRandomGenerator::global()->generateDouble(); })
{
    m_soundsOn = readBoolean(m_settings, BerrySettings::soundsOn);
    m_showOnHome = readBoolean(m_settings, BerrySettings::showOnHome);
    m_showInTray = readBoolean(m_settings, BerrySettings::showInTray);
}

BerryService::~BerryService() = default;

void BerryService::setState(BerryBushState state)
{
    // An equal state raises no signal. The member is replaced before the signal goes out, so slots
    // that read state() see the new bush.
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void BerryService::setSoundsOn(bool on)
{
    // Must be worked out before the assignment, or it would always be false.
    const bool changed = m_soundsOn != on;
    m_soundsOn = on;
    m_settings.set(BerrySettings::soundsOn, on);
    if (changed)
        Q_EMIT soundsOnChanged(on);
}

void BerryService::setShowsAllVisitors(bool show)
{
    if (m_showsAllVisitors == show)
        return;
    // Held in memory only: unlike the sounds setting, nothing is written to the preferences.
    m_showsAllVisitors = show;
    Q_EMIT showsAllVisitorsChanged(show);
}

void BerryService::report(const std::exception_ptr& error, const char* what)
{
    // Analytics may be off: the log always gets it. Details name no personal data.
    qCWarning(lcApp) << "Berry bush:" << what << asAppDetailedError(error)->details();
    m_analytics.trackAnalyticsError(error);
}

void BerryService::store()
{
    // The change stays in memory and the stored row is left as it is. Only load() clears this
    // flag.
    if (m_writesHeld) {
        qCWarning(lcApp) << "Berry bush not stored: the stored bush could not be read or kept aside";
        return;
    }
    try {
        m_repository.save(m_state);
    } catch (...) {
        // The state in memory keeps the change; the next successful save writes it all.
        report(std::current_exception(), "save failed");
    }
}

void BerryService::commit(BerryBushState state)
{
    // Nothing changed means no signal and no write. Otherwise setState() has to run first, because
    // store() writes m_state.
    if (m_state == state)
        return;
    setState(std::move(state));
    store();
}

void BerryService::seedIfNeeded(BerryBushState& state, const QDateTime& now)
{
    if (!state.startedAt)
        state.startedAt = now;
    // bounded(9999) gives 0…9998, so adding 1 gives 1…9999. Zero is never drawn, as it marks a
    // bush without a seed.
    if (state.seed == 0)
        state.seed = 1 + int(QRandomGenerator::system()->bounded(9999));
}

void BerryService::load()
{
    BerryBushState loaded;
    m_writesHeld = false;
    std::optional<QString> setAside;
    try {
        if (const std::optional<BerryBushStoreEntity> row = m_repository.fetchBushEntity()) {
            // A row without a document holds nothing to keep aside, so this is reported and
            // writing stays allowed.
            if (!row->stateJSON) {
                report(std::make_exception_ptr(PersistenceError::missingEntityProperty(
                           QStringLiteral("BerryBushModel"), QStringLiteral("stateJSON"))),
                    "load failed");
            } else {
                QStringList unreadable;
                bool readable = true;
                try {
                    // When this throws, the assignment does not happen and loaded stays a default
                    // bush. Parts that could not be read are listed in unreadable without an
                    // exception, so both cases are checked below.
                    loaded = BerryBushState::fromJson(*row->stateJSON, &unreadable);
                } catch (...) {
                    report(std::current_exception(), "load failed");
                    readable = false;
                }
                if (!unreadable.isEmpty()) {
                    report(std::make_exception_ptr(
                               AppDecodingError::invalidProperty(QStringLiteral("BerryBushState"),
                                   QStringLiteral("stateJSON"), unreadable.join(u"; "))),
                        "parts of the stored bush are unreadable");
                }
                if (!readable || !unreadable.isEmpty()) {
                    // Kept whole before anything is written over it, so what could not be read can be
                    // recovered.
                    try {
                        setAside = m_repository.setAside(*row->stateJSON);
                        qCWarning(lcApp) << "The unreadable berry-bush document was kept as"
                                         << QFileInfo(*setAside).fileName();
                    } catch (...) {
                        report(std::current_exception(), "keeping the unreadable document failed");
                        // Without a copy kept aside, the row is the only place that still has the
                        // document, so it must not be overwritten.
                        m_writesHeld = true;
                    }
                }
            }
        }
    } catch (...) {
        report(std::current_exception(), "fetch failed");
        // The stored bush may be fine but unreachable now: a fresh one must not replace it.
        m_writesHeld = true;
    }

    // Set even after a failed load, so the game goes on in memory while writes are held.
    m_loaded = true;
    if (m_setAsideDocument != setAside) {
        m_setAsideDocument = setAside;
        Q_EMIT setAsideDocumentChanged();
    }
    // store() is called directly because commit() would skip the write if the seeded bush equalled
    // m_state. While writes are held it only logs.
    if (loaded.seed == 0) {
        BerryBushState seeded = loaded;
        seedIfNeeded(seeded, m_clock.now());
        setState(std::move(seeded));
        store();
    } else {
        setState(std::move(loaded));
    }
}

std::optional<BerryPick> BerryService::pick(const QUuid& berryId)
{
    BerryBushState copy = m_state;
    const QDateTime now = m_clock.now();
    const auto it
        = std::find_if(copy.ripe.begin(), copy.ripe.end(), [&](const Berry& b) { return b.id == berryId; });
    if (it == copy.ripe.end())
        return std::nullopt;
    const int stageBefore = BerryStage::forPicks(int(copy.picked.size())).index;
    // Copied out before erase(), which makes the iterator invalid.
    Berry berry = *it;
    copy.ripe.erase(it);
    // Checked before the berry joins the picked list, where it would match its own kind.
    const bool firstOfKind = std::none_of(
        copy.picked.cbegin(), copy.picked.cend(), [&](const Berry& b) { return b.kindRaw == berry.kindRaw; });
    berry.pickedAt = now;
    copy.picked.append(berry);
    const int stageAfter = BerryStage::forPicks(int(copy.picked.size())).index;
    // Spots are places on the bush of one stage. When a pick makes the bush grow, the berries left
    // are numbered anew from 0: spots 1, 4 and 5 become 0, 1 and 2.
    if (stageBefore < stageAfter) {
        for (qsizetype p = 0; p < copy.ripe.size(); ++p)
            copy.ripe[p].spot = int(p);
    }
    commit(std::move(copy));
    return BerryPick { berry, firstOfKind, stageBefore, stageAfter };
}

void BerryService::moveIn(BerryVisitor visitor)
{
    BerryBushState copy = m_state;
    // The state itself decides whether the visitor may move in; on false the copy is dropped and
    // nothing is stored.
    if (copy.moveIn(visitor, m_clock.now()))
        commit(std::move(copy));
}

std::optional<Berry> BerryService::ripen(const LockSession& session)
{
    if (!m_loaded)
        return std::nullopt;
    if (session.isDiscarded || !session.endTime || !session.outcome)
        return std::nullopt;
    if (*session.outcome != LockSession::Outcome::completed
        && *session.outcome != LockSession::Outcome::unlocked)
        return std::nullopt;
    // The limit is 30 × 60 = 1800 seconds: a session of 1799 gives no berry, one of 1800 does.
    if (session.startTime.secsTo(*session.endTime) < qint64(ripeningMinutes) * 60)
        return std::nullopt;

    const UserCalendar cal = calendar();
    const QDateTime now = m_clock.now();
    const QString day = dayKey(*session.endTime, cal);
    // The session id, in upper case without braces, is the mark that a session has had its berry.
    // Changing this form would let a session already rewarded ripen another.
    const QString sessionNote = session.id.toString(QUuid::WithoutBraces).toUpper();
    int ripenedToday = 0;
    // Both lists are searched, so picking a berry neither frees a place in the day's limit nor
    // lets its session ripen again. The day is that of the session's end, not of this call.
    for (const QList<Berry>* list : { &m_state.ripe, &m_state.picked }) {
        for (const Berry& berry : *list) {
            if (berry.sourceRaw != sessionSource())
                continue;
            if (berry.note == sessionNote)
                return std::nullopt; // this session has had its berry
            if (berry.day == day)
                ++ripenedToday;
        }
    }
    if (ripenedToday >= ripeningsPerDay)
        return std::nullopt;

    const BerryStage stage = BerryStage::forPicks(int(m_state.picked.size()));
    const BushModel& bush = BushModel::cached(stage.index, std::max(m_state.seed, 1));
    // A berry needs both room in the stage and a spot on the drawn bush, so the smaller number
    // counts.
    const int places = std::min<int>(stage.holds, int(bush.spots.size()));
    if (m_state.ripe.size() >= places)
        return std::nullopt;
    int spot = -1;
    // Takes the lowest free spot: with 4 places and spots 0 and 2 taken, the new berry gets 1.
    for (int index = 0; index < places && spot < 0; ++index) {
        const bool taken = std::any_of(
            m_state.ripe.cbegin(), m_state.ripe.cend(), [index](const Berry& b) { return b.spot == index; });
        if (!taken)
            spot = index;
    }
    if (spot < 0)
        return std::nullopt;

    Berry berry;
    berry.id = QUuid::createUuid();
    // The season follows the end of the session, while ripenedAt is the time of this call.
    berry.kindRaw = toString(berrykind::draw(m_random(), berrySeasonForDate(*session.endTime, cal)));
    berry.sourceRaw = sessionSource();
    berry.day = day;
    berry.ripenedAt = now;
    berry.spot = spot;
    berry.note = sessionNote;
    berry.count = 1;
    BerryBushState copy = m_state;
    copy.ripe.append(berry);
    commit(std::move(copy));
    // Sent after commit(), so listeners already find the berry in state().
    Q_EMIT berryRipened(berry);
    return berry;
}

void BerryService::listenTo(const SessionService& sessions)
{
    // Passing this as the context ends the connection when the service is destroyed. A session
    // reported twice still ripens one berry, as ripen() finds its note.
    connect(
        &sessions, &SessionService::finished, this, [this](const LockSession& session) { ripen(session); });
}

} // namespace tarnwick
