/*
 * Holds an account's notification settings in memory and moves changes between the settings page
 * and the repository. A change is put in the shown state first, then sent; a refusal restores an
 * earlier value. Coroutines take the epoch before they wait and compare it afterwards, so results
 * that arrive after reset() do not enter the new account's state. They also watch the service
 * through a QPointer, because it can be destroyed while they are suspended. Switch writes are
 * serialised through m_isSaving and preferencesSaveEnded.
 */
#include "TarnwickApp/Account/NotificationPreferencesService.h"

#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"

#include <QCoroSignal>
#include <QPointer>

namespace tarnwick {

NotificationPreferencesService::NotificationPreferencesService(
    NotificationPreferencesRepository& repository, AnalyticsTracking& analytics, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_analytics(analytics)
{ }

QString NotificationPreferencesService::settingName(Flag flag)
{
    switch (flag) {
    case Flag::friendRequests:
        return QStringLiteral("friend_request_notifications");
    case Flag::friendActivity:
        return QStringLiteral("friend_activity_notifications");
    case Flag::lockerRequests:
        return QStringLiteral("locker_request_notifications");
    case Flag::lockerActivity:
        return QStringLiteral("locker_activity_notifications");
    }
    return {};
}

// Gives read and write access through one mapping, so setPreference can compare and change a
// switch without a second switch statement.
bool& NotificationPreferencesService::flagIn(NotificationPreferences& preferences, Flag flag)
{
    switch (flag) {
    case Flag::friendRequests:
        return preferences.friendRequests;
    case Flag::friendActivity:
        return preferences.friendActivity;
    case Flag::lockerRequests:
        return preferences.lockerRequests;
    case Flag::lockerActivity:
        break;
    }
    return preferences.lockerActivity;
}

void NotificationPreferencesService::setPreferences(const NotificationPreferences& preferences)
{
    if (m_preferences == preferences)
        return;
    m_preferences = preferences;
    Q_EMIT preferencesChanged();
}

void NotificationPreferencesService::setMarketingEmailsValue(std::optional<MarketingEmailStatus> status)
{
    if (m_marketingEmails == status)
        return;
    m_marketingEmails = status;
    Q_EMIT marketingEmailsChanged();
}

void NotificationPreferencesService::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
}

void NotificationPreferencesService::setHasLoaded(bool loaded)
{
    if (m_hasLoaded == loaded)
        return;
    m_hasLoaded = loaded;
    Q_EMIT hasLoadedChanged(loaded);
}

// Unlike the value setters, this one signals without comparing, so clearing an error that is
// already null still notifies listeners.
void NotificationPreferencesService::setLoadingError(std::exception_ptr error)
{
    m_loadingError = std::move(error);
    Q_EMIT loadingErrorChanged();
}

void NotificationPreferencesService::setIsLoadingMarketingEmails(bool loading)
{
    if (m_isLoadingMarketingEmails == loading)
        return;
    m_isLoadingMarketingEmails = loading;
    Q_EMIT isLoadingMarketingEmailsChanged(loading);
}

void NotificationPreferencesService::setMarketingEmailsError(std::exception_ptr error)
{
    m_marketingEmailsError = std::move(error);
    Q_EMIT marketingEmailsErrorChanged();
}

void NotificationPreferencesService::reset()
{
    // The epoch moves before any signal goes out, so work that a slot starts during the reset
    // already counts as the new account's. The loading and saving flags are left alone, because
    // the coroutines still running clear them when they end.
    ++m_epoch;
    m_saved = NotificationPreferences::defaults();
    setPreferences(NotificationPreferences::defaults());
    setMarketingEmailsValue(std::nullopt);
    setHasLoaded(false);
    setLoadingError(nullptr);
    setMarketingEmailsError(nullptr);
}

QCoro::Task<> NotificationPreferencesService::loadPreferences(bool force)
{
    if (!force && m_hasLoaded)
        co_return;
    const quint64 epoch = m_epoch;
    // Becomes null when the service is destroyed; it has to be tested after a wait before any
    // member is touched.
    QPointer<NotificationPreferencesService> self(this);
    setIsLoading(true);
    std::optional<NotificationPreferences> loaded;
    try {
        loaded = co_await m_repository.fetchPreferences();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Storing the error depends on the service and the epoch, but the rethrow below does not:
        // the caller hears of the failure in either case.
        if (self) {
            if (epoch == m_epoch)
                setLoadingError(error);
            setIsLoading(false);
        }
        std::rethrow_exception(error);
    }
    if (!self)
        co_return;
    if (epoch != m_epoch) {
        // The account changed while this load ran; its values are not the new account's.
        setIsLoading(false);
        co_return;
    }
    setPreferences(*loaded);
    // A refused switch write goes back to this copy, so it has to follow the load.
    m_saved = *loaded;
    setLoadingError(nullptr);
    // A failure in here is stored rather than thrown, so the preferences still count as loaded
    // when only the marketing status could not be fetched.
    co_await loadMarketingEmails();
    if (!self)
        co_return;
    // A reset during the marketing request leaves hasLoaded false, so the next load without force
    // fetches again.
    if (epoch == m_epoch)
        setHasLoaded(true);
    setIsLoading(false);
}

QCoro::Task<> NotificationPreferencesService::loadMarketingEmails()
{
    const quint64 epoch = m_epoch;
    QPointer<NotificationPreferencesService> self(this);
    setIsLoadingMarketingEmails(true);
    std::optional<MarketingEmailStatus> status;
    std::exception_ptr failure;
    try {
        status = co_await m_repository.fetchMarketingEmails();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (epoch == m_epoch) {
        // After a failure the status is empty, so the earlier value disappears and the error takes
        // its place.
        setMarketingEmailsValue(status);
        if (failure)
            setMarketingEmailsError(failure);
        else
            setMarketingEmailsError(nullptr);
    }
    setIsLoadingMarketingEmails(false);
}

QCoro::Task<> NotificationPreferencesService::setPreference(Flag flag, bool value)
{
    if (flagIn(m_preferences, flag) == value)
        co_return;
    const quint64 epoch = m_epoch;
    NotificationPreferences changed = m_preferences;
    flagIn(changed, flag) = value;
    setPreferences(changed);
    // Suppose choice 1 is being written when choices 2 and 3 are made. Both wait; once free to go
    // on, 2 finds m_lastChoice at 3 and returns without an error, while 3 writes a record that
    // holds all three changes.
    const quint64 choice = ++m_lastChoice;
    QPointer<NotificationPreferencesService> self(this);

    // One write at a time, each carrying every switch as shown: writes that overlapped could reach the
    // account in any order, and a late refusal would take back a newer choice.
    while (m_isSaving) {
        // The flag is tested again after waking, since another waiter may have started its own
        // write first.
        co_await qCoro(this, &NotificationPreferencesService::preferencesSaveEnded);
        if (!self)
            co_return;
    }
    // A later choice is waiting and writes the whole record, this one included.
    if (choice != m_lastChoice || epoch != m_epoch)
        co_return;

    m_isSaving = true;
    // The switches can change while the write runs, so a success must store this copy in m_saved
    // and not what is shown by then.
    const NotificationPreferences sent = m_preferences;
    std::exception_ptr failure;
    try {
        co_await m_repository.savePreferences(sent);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Must be cleared before preferencesSaveEnded is emitted, or the woken waiters would find it
    // set and wait again.
    m_isSaving = false;
    // Fixed before the signals below, whose receivers may make a newer choice.
    const bool latest = choice == m_lastChoice && epoch == m_epoch;
    if (epoch == m_epoch) {
        if (!failure)
            m_saved = sent;
        else if (latest)
            // The account still holds what the last successful write or load gave it.
            setPreferences(m_saved);
    }
    Q_EMIT preferencesSaveEnded();
    if (failure) {
        // A newer choice is written next; this refusal is news only when nothing newer follows.
        if (latest)
            std::rethrow_exception(failure);
        co_return;
    }
    // Reached only after a successful write, and recorded under this call's flag; choices that
    // gave way to a later one have returned above and record nothing.
    m_analytics.track(ConfigurationAnalyticsEvent::settingChanged(settingName(flag), AnalyticsValue(value)));
}

QCoro::Task<> NotificationPreferencesService::setMarketingEmails(bool subscribed)
{
    // Taken before the new value is shown, so that a refusal can restore it, including the empty
    // status of an account not loaded yet.
    const std::optional<MarketingEmailStatus> previous = m_marketingEmails;
    const quint64 epoch = m_epoch;
    setMarketingEmailsValue(
        subscribed ? MarketingEmailStatus::subscribed : MarketingEmailStatus::unsubscribed);
    QPointer<NotificationPreferencesService> self(this);
    MarketingEmailStatus reported = MarketingEmailStatus::unsubscribed;
    try {
        reported = co_await m_repository.setMarketingEmails(subscribed);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self && epoch == m_epoch)
            setMarketingEmailsValue(previous);
        std::rethrow_exception(error);
    }
    if (!self)
        co_return;
    // The status the repository reports replaces the one assumed above, even where the two differ.
    if (epoch == m_epoch)
        setMarketingEmailsValue(reported);
    m_analytics.track(ConfigurationAnalyticsEvent::settingChanged(
        QStringLiteral("marketing_emails"), AnalyticsValue(subscribed)));
}

} // namespace tarnwick
