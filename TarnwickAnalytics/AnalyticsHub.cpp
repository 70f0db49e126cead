/*
 * Turns events into envelopes and hands them to the sinks in list order. track reads the context
 * first, stamps identity under m_mutex, then calls the sinks unlocked; until startAnalyticsHub
 * runs, envelopes wait in m_pendingEnvelopes. The more specific tracking calls build a standard
 * event and end in track, where the enabled flag is checked. m_mutex guards session, trait and
 * queue state, while m_consentMutex puts whole consent changes in sequence. Background and
 * foreground notices drive sink flushes and session renewal, and facts that must outlast a run go
 * through m_store.
 */
#include "TarnwickAnalytics/AnalyticsHub.h"

#include "TarnwickAnalytics/AnalyticsErrorReport.h"
#include "TarnwickAnalytics/AnalyticsEventRules.h"
#include "TarnwickAnalytics/AnalyticsLog.h"
#include "TarnwickAnalytics/OnboardingAnalyticsEvent.h"
#include "TarnwickAnalytics/StandardAnalyticsEvent.h"
#include "TarnwickCore/DetailedError.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimeZone>
#include <algorithm>

namespace tarnwick {
namespace {

// ISO 8601 in UTC without fractional seconds.
QString installDateString(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> parseInstallDate(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
    if (!parsed.isValid())
        return std::nullopt;
    // The pattern matches Z as plain text, so the parsed value is in local time. Setting the zone
    // relabels the same clock reading as UTC without shifting it.
    parsed.setTimeZone(QTimeZone::utc());
    return parsed;
}

QString newLowerCaseUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

} // namespace

// Analytics starts enabled unless the stored opt-out is exactly "true"; an absent or different
// text counts as consent. Each hub begins with a fresh app session id.
AnalyticsHub::AnalyticsHub(std::vector<std::reference_wrapper<AnalyticsSink>> sinks,
    AnalyticsInstallStore& store, AppPlatform platform, AnalyticsHubEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_sinks(std::move(sinks))
    , m_store(store)
    , m_platform(platform)
    , m_environment(std::move(environment))
    , m_enabled(
          m_store.value(AnalyticsInstallKey::optedOut) != std::optional<QString>(QStringLiteral("true")))
    , m_appSessionId(QUuid::createUuid())
{
    // Calling an empty std::function throws, so missing ones are filled in here and later calls
    // need no check.
    if (!m_environment.languageSetting)
        m_environment.languageSetting = [] { return std::optional<QString>(); };
    if (!m_environment.currentLanguage)
        m_environment.currentLanguage = [] { return currentAppLanguage(); };
}

AnalyticsHub::~AnalyticsHub() = default;

QUuid AnalyticsHub::appSessionId() const
{
    std::lock_guard lock(m_mutex);
    return m_appSessionId;
}

// A stored language choice wins over the current language, which is mapped to one of two codes.
QString AnalyticsHub::currentLanguageCode() const
{
    if (const auto stored = m_environment.languageSetting())
        return *stored;
    return m_environment.currentLanguage() == AppLanguage::esLatin ? QStringLiteral("es-419")
                                                                   : QStringLiteral("en");
}

// Logs a warning and lets the operation go on; without a QCoreApplication there is no main thread
// to compare with, so nothing is logged.
void AnalyticsHub::checkMainThread(const char* operation) const
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        qCWarning(lcAnalytics, "%s called off the main thread", operation);
}

// The caller must hold m_mutex. Returns the envelope when it should go to the sinks now, or
// nothing when it was queued for startAnalyticsHub.
std::optional<AnalyticsEnvelope> AnalyticsHub::makeEnvelopeLocked(
    const QString& name, const AnalyticsParameters& parameters, const AnalyticsContext& context)
{
    AnalyticsEnvelope envelope;
    envelope.name = name;
    envelope.parameters = AnalyticsEventRules::sanitizedParameters(parameters);
    std::optional<QString> installId = m_store.value(AnalyticsInstallKey::installId);
    // The id is made on first need. Reading and writing it under the same lock keeps two
    // simultaneous first events from creating two ids.
    if (!installId || installId->isEmpty()) {
        installId = newLowerCaseUuid();
        m_store.setValue(installId, AnalyticsInstallKey::installId);
    }
    envelope.anonymousId = *installId;
    envelope.appSessionId = m_appSessionId;
    envelope.context = context;
    envelope.eventId = QUuid::createUuid();
    envelope.timestamp = m_environment.clock.now();
    // Checked after stamping, so a held event keeps the time, session and context of the moment it
    // was tracked, not those of the start.
    if (m_hasStarted)
        return envelope;
    m_pendingEnvelopes.push_back(std::move(envelope));
    return std::nullopt;
}

void AnalyticsHub::track(const AnalyticsEventRepresentable& event)
{
    if (!isEnabled())
        return;
    const QString name = event.name();
    const AnalyticsParameters parameters = event.parameters();
    // Context and language are read outside the lock: they touch the file system and the settings.
    const AnalyticsContext context
        = makeAnalyticsContext(m_platform, currentLanguageCode(), m_environment.systemInfo);
    std::optional<AnalyticsEnvelope> envelope;
    {
        std::lock_guard lock(m_mutex);
        envelope = makeEnvelopeLocked(name, parameters, context);
    }
    if (!envelope)
        return;
    // The lock is released by now: m_mutex is not recursive, so a sink that called back into the
    // hub would deadlock if it were still held.
    for (AnalyticsSink& sink : m_sinks)
        sink.track(*envelope);
}

void AnalyticsHub::startAnalyticsHub()
{
    std::vector<AnalyticsEnvelope> held;
    QMap<QString, AnalyticsValue> traits;
    {
        // The flag and the swap change together, so an envelope is either in the batch taken here
        // or sent directly by its own track call.
        std::lock_guard lock(m_mutex);
        m_hasStarted = true;
        held.swap(m_pendingEnvelopes);
        traits = m_traits;
    }
    const bool enabled = isEnabled();
    // Sinks learn the consent state and the traits before they get the held events.
    for (AnalyticsSink& sink : m_sinks) {
        sink.setEnabled(enabled);
        for (auto it = traits.cbegin(); it != traits.cend(); ++it)
            sink.setTrait(it.key(), it.value());
    }
    // Held events are dropped when consent is absent at the start; they were already moved out of
    // the queue.
    if (!enabled)
        return;
    for (const auto& envelope : held) {
        for (AnalyticsSink& sink : m_sinks)
            sink.track(envelope);
    }
}

// Applies a consent change completely before the next begins. Other threads wait their turn, while
// a call from inside a running change just leaves its wish in m_requestedConsent and returns,
// since waiting for itself would never end.
void AnalyticsHub::setEnabled(bool enabled)
{
    {
        std::unique_lock lock(m_consentMutex);
        if (m_consentChanger == std::this_thread::get_id()) {
            // A listener or a sink answering the change in progress: applied once that change is done.
            m_requestedConsent = enabled;
            return;
        }
        m_consentIdle.wait(lock, [this] { return !m_consentChanger; });
        // Compared only after the wait, because the change just finished may already have brought
        // about the wanted state.
        if (enabled == isEnabled())
            return;
        m_consentChanger = std::this_thread::get_id();
    }
    for (;;) {
        applyConsent(enabled);
        std::lock_guard lock(m_consentMutex);
        // The latest nested request wins. If a listener asks for false and then true while true is
        // being applied, the stored wish is true, equals the current state, and the loop ends.
        const std::optional<bool> next = std::exchange(m_requestedConsent, std::nullopt);
        if (!next || *next == isEnabled()) {
            // Cleared under the same lock that read the request, so a nested request cannot slip
            // in between the two and be lost.
            m_consentChanger.reset();
            m_consentIdle.notify_all();
            return;
        }
        enabled = *next;
    }
}

// Called with no lock held: the events, the sinks and the signal's listeners may call back in.
void AnalyticsHub::applyConsent(bool enabled)
{
    // Sent while the flag is still on, because track drops everything once it is off.
    if (!enabled)
        track(StandardAnalyticsEvent::analyticsOptedOut());
    m_enabled.store(enabled, std::memory_order_release);
    m_store.setValue(enabled ? std::nullopt : std::optional<QString>(QStringLiteral("true")),
        AnalyticsInstallKey::optedOut);
    for (AnalyticsSink& sink : m_sinks)
        sink.setEnabled(enabled);
    // The opt-in event comes after the flag and the sinks are switched on, or track would discard
    // it. Opting out removes the install id instead, so the next envelope made gets a new one;
    // m_mutex keeps the removal apart from makeEnvelopeLocked.
    if (enabled) {
        track(StandardAnalyticsEvent::analyticsOptedIn());
    } else {
        std::lock_guard lock(m_mutex);
        m_store.setValue(std::nullopt, AnalyticsInstallKey::installId);
    }
    // Last, so a listener sees the change complete.
    Q_EMIT isEnabledChanged(enabled);
}

// Reports an error twice over: as a full report to each sink, then as an ordinary event through
// track. Cancellations are not reported.
void AnalyticsHub::trackAnalyticsError(const std::exception_ptr& error)
{
    if (!isEnabled() || isCancellationError(error))
        return;
    const AnalyticsErrorReport report = AnalyticsErrorReport::fromError(error);
    for (AnalyticsSink& sink : m_sinks) {
        checkMainThread("trackAnalyticsError");
        sink.trackError(report);
    }
    track(StandardAnalyticsEvent::error(report));
}

void AnalyticsHub::trackScreenView(const AnalyticsScreen& screen, const std::optional<QString>& screenClass,
    const AnalyticsScreenViewSource& source)
{
    const QString screenName = screen.name();
    std::optional<QString> fromScreen;
    {
        std::lock_guard lock(m_mutex);
        checkMainThread("trackScreenView");
        // Only a navigation gets an origin: the one it carries, else the last screen seen. After
        // "home", a plain navigation to "settings" reports "home" as its origin, while a popup
        // reports none.
        if (source.kind() == AnalyticsScreenViewSource::Kind::navigation)
            fromScreen = source.fromScreenName() ? source.fromScreenName() : m_lastScreenName;
        // Updated for every kind of source, so a screen opened as a popup can be the origin of the
        // next navigation.
        m_lastScreenName = screenName;
    }
    track(StandardAnalyticsEvent::screenViewed(
        screenName, screenClass.value_or(screenName), source.analyticsName(), fromScreen));
}

void AnalyticsHub::trackFeatureUsed(const AnalyticsFeature& feature)
{
    {
        // The lock spans the read and the write, so two simultaneous first uses of a feature yield
        // one event.
        std::lock_guard lock(m_mutex);
        const QString stored = m_store.value(AnalyticsInstallKey::usedFeatures).value_or(QString());
        QSet<QString> names;
        for (const QString& piece : stored.split(u',', Qt::SkipEmptyParts))
            names.insert(piece);
        if (names.contains(feature.rawValue))
            return;
        names.insert(feature.rawValue);
        // A QSet has no stable order, so the names are sorted to give the same text for the same
        // set: "timed_session" added to "custom_app_group" is stored as
        // "custom_app_group,timed_session".
        QStringList sorted(names.cbegin(), names.cend());
        std::sort(sorted.begin(), sorted.end());
        m_store.setValue(sorted.join(u','), AnalyticsInstallKey::usedFeatures);
    }
    // Must stay outside the block above, as track locks m_mutex again.
    track(StandardAnalyticsEvent::featureFirstUsed(feature.rawValue, daysSinceInstall()));
}

void AnalyticsHub::trackNotificationPermission(AnalyticsPermissionResult result, const QString& source)
{
    track(OnboardingAnalyticsEvent::permissionResult(
        AnalyticsPermission::notifications(), result, source, false));
    // Skipped and error say nothing about the actual permission, so they leave the trait as it
    // was.
    if (result == AnalyticsPermissionResult::granted || result == AnalyticsPermissionResult::denied)
        setTrait(AnalyticsTrait::notificationsAuthorized(),
            AnalyticsValue(result == AnalyticsPermissionResult::granted));
}

// An absent value removes the trait. The hub keeps its own copy so that startAnalyticsHub can
// replay it; the sinks are also told at once, started or not.
void AnalyticsHub::setTrait(const AnalyticsTrait& trait, const std::optional<AnalyticsValue>& value)
{
    {
        std::lock_guard lock(m_mutex);
        if (value)
            m_traits.insert(trait.rawValue, *value);
        else
            m_traits.remove(trait.rawValue);
    }
    for (AnalyticsSink& sink : m_sinks)
        sink.setTrait(trait.rawValue, value);
}

// True only for the call that stores the date. Check and write share one lock, so two threads
// cannot both be told they are first.
bool AnalyticsHub::registerFirstLaunch()
{
    std::lock_guard lock(m_mutex);
    if (m_store.value(AnalyticsInstallKey::firstLaunchDate))
        return false;
    m_store.setValue(installDateString(m_environment.clock.now()), AnalyticsInstallKey::firstLaunchDate);
    return true;
}

std::optional<int> AnalyticsHub::daysSinceInstall() const
{
    const auto firstLaunch = parseInstallDate(m_store.value(AnalyticsInstallKey::firstLaunchDate));
    if (!firstLaunch)
        return std::nullopt;
    // Whole days in the local calendar: a day counts once its time of day has come round again.
    const QDateTime from = firstLaunch->toLocalTime();
    const QDateTime to = m_environment.clock.now().toLocalTime();
    // daysTo ignores the time of day, so an unfinished day is taken off again. From 10 March 18:00
    // to 12 March 09:00 it gives 2, but 12 March 18:00 is still ahead, so the result is 1. A clock
    // set back before the install is likewise rounded towards zero.
    qint64 days = from.date().daysTo(to.date());
    if (days > 0 && from.addDays(days) > to)
        --days;
    else if (days < 0 && from.addDays(days) < to)
        ++days;
    return int(days);
}

// Notes when the app left the foreground, then flushes: directly if called on the hub's thread,
// otherwise queued to it.
void AnalyticsHub::handleDidEnterBackground()
{
    {
        std::lock_guard lock(m_mutex);
        m_backgroundedAt = m_environment.clock.now();
    }
    // The sinks' flushes run on this object's thread, one after another.
    QMetaObject::invokeMethod(
        this, [this] { flushSinks(); }, Qt::AutoConnection);
}

QCoro::Task<> AnalyticsHub::flushSinks()
{
    // The hub may be destroyed while a flush is awaited, so the pointer is checked before the loop
    // touches m_sinks again.
    QPointer<AnalyticsHub> self(this);
    for (AnalyticsSink& sink : m_sinks) {
        co_await sink.flush();
        if (!self)
            co_return;
    }
}

void AnalyticsHub::handleWillEnterForeground()
{
    std::lock_guard lock(m_mutex);
    if (m_backgroundedAt) {
        const double away = double(m_backgroundedAt->msecsTo(m_environment.clock.now())) / 1000.0;
        // Only an absence of more than 1800 seconds starts a new session; exactly 30 minutes keeps
        // the old one.
        if (away > AnalyticsEventRules::appSessionTimeout)
            m_appSessionId = QUuid::createUuid();
    }
    // Without the reset, a second foreground notice would measure from the same old departure.
    m_backgroundedAt.reset();
}

// Stored as "type|date", replacing any earlier open, so just the latest can be consumed.
void AnalyticsHub::recordNotificationOpen(const QString& type)
{
    m_store.setValue(type + u'|' + installDateString(m_environment.clock.now()),
        AnalyticsInstallKey::lastNotificationOpen);
}

// Hands out a recent open once: success removes the entry, so a second call returns nothing.
// Malformed, future or expired entries also return nothing but stay stored until overwritten.
std::optional<RecentNotificationOpen> AnalyticsHub::consumeRecentNotificationOpen()
{
    const QString stored = m_store.value(AnalyticsInstallKey::lastNotificationOpen).value_or(QString());
    const QStringList pieces = stored.split(u'|', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const auto openedAt = parseInstallDate(pieces.at(1));
    if (!openedAt)
        return std::nullopt;
    const double age = double(openedAt->msecsTo(m_environment.clock.now())) / 1000.0;
    if (age < 0 || age > AnalyticsEventRules::notificationAttributionWindow)
        return std::nullopt;
    m_store.setValue(std::nullopt, AnalyticsInstallKey::lastNotificationOpen);
    // Minutes are cut, not rounded: an age of 770 seconds gives 12.
    return RecentNotificationOpen { pieces.at(0), int(age / 60.0) };
}

} // namespace tarnwick
