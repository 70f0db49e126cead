/*
 * Folds this computer's permission and switch, the account's preferences and the sign-in into one
 * State, which refresh() rebuilds from the services on their signals and emits only when it
 * differs. The setters write to a service and leave m_state alone, so a new value comes back
 * through those signals. setShown() and the accountChanged handler decide when the account half is
 * loaded, and loadIfSignedIn() drops the request without a sign-in. A change that fails ends in
 * the error popup.
 */
#include "TarnwickApp/Settings/NotificationSettingsViewModel.h"

#include "Platform/Notifications/NotificationSettingsLink.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Sessions/SessionSettings.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Settings.h"

namespace tarnwick {

NotificationSettingsViewModel::NotificationSettingsViewModel(Services services, QObject* parent)
    : QObject(parent)
    , m_s(services)
    , m_wasSignedIn(services.auth.isSignedIn())
{
    NotificationPreferencesService* preferences = &m_s.preferences;
    // A braced list holds pointers of one type only, so a signal with other parameters needs a
    // connect of its own.
    for (auto signal : { &NotificationPreferencesService::preferencesChanged,
             &NotificationPreferencesService::marketingEmailsChanged,
             &NotificationPreferencesService::loadingErrorChanged,
             &NotificationPreferencesService::marketingEmailsErrorChanged })
        connect(preferences, signal, this, &NotificationSettingsViewModel::refresh);
    connect(preferences, &NotificationPreferencesService::isLoadingChanged, this,
        &NotificationSettingsViewModel::refresh);
    connect(preferences, &NotificationPreferencesService::hasLoadedChanged, this,
        &NotificationSettingsViewModel::refresh);
    connect(preferences, &NotificationPreferencesService::isLoadingMarketingEmailsChanged, this,
        &NotificationSettingsViewModel::refresh);
    connect(&m_s.auth, &AuthService::accountChanged, this, [this] {
        refresh();
        if (m_s.auth.isSignedIn() == m_wasSignedIn)
            return;
        m_wasSignedIn = m_s.auth.isSignedIn();
        if (m_shown)
            loadIfSignedIn();
    });
    // The permission popup and the switch write here; whatever closes them, the section follows.
    connect(&m_s.settings, &Settings::valueChanged, this, &NotificationSettingsViewModel::refresh);
    refresh();
}

void NotificationSettingsViewModel::setShown(bool shown)
{
    // Without this check a repeated call with true would start another load.
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown)
        loadIfSignedIn();
}

void NotificationSettingsViewModel::loadIfSignedIn()
{
    if (!m_s.auth.isSignedIn())
        return;
    // The service keeps its own failure for the cards; nothing more to do with it here.
    [](NotificationPreferencesService& service) -> QCoro::Task<> {
        // The service comes in as a parameter because the lambda object is gone after this
        // statement, and a capture would go with it; parameters live in the coroutine's frame.
        try {
            co_await service.loadPreferences(true);
        } catch (...) { }
    }(m_s.preferences);
}

void NotificationSettingsViewModel::retryPreferences()
{
    loadIfSignedIn();
}

// The task has already started when it arrives here, as QCoro tasks run at once up to their first
// wait. The setters drop the task returned by this method, which does not stop it, so the
// exception has to be handled inside.
QCoro::Task<> NotificationSettingsViewModel::change(QCoro::Task<> work)
{
    // The view manager outlives this section, which may be gone when the answer comes.
    QPointer<ViewManager> viewManager(&m_s.viewManager);
    try {
        co_await std::move(work);
    } catch (...) {
        if (viewManager)
            viewManager->present(AppPopup::errorSheet(std::current_exception()), true);
    }
}

void NotificationSettingsViewModel::setPreference(Flag flag, bool value)
{
    change(m_s.preferences.setPreference(flag, value));
}

void NotificationSettingsViewModel::setMarketingEmails(bool subscribed)
{
    change(m_s.preferences.setMarketingEmails(subscribed));
}

void NotificationSettingsViewModel::reloadMarketingEmails()
{
    m_s.preferences.loadMarketingEmails();
}

void NotificationSettingsViewModel::setSessionComplete(bool on)
{
    m_s.settings.set(SessionSettings::sessionCompleteNotification, on);
    if (!on)
        m_s.sessionNotifier.cancelAllPending();
}

void NotificationSettingsViewModel::askPermission()
{
    m_s.viewManager.present(SessionsPopups::notificationAuth(), true);
}

void NotificationSettingsViewModel::openDesktopSettings()
{
    m_s.desktopSettings.open();
}

void NotificationSettingsViewModel::refresh()
{
    const NotificationPreferencesService& service = m_s.preferences;
    State next;
    next.permission = storedNotificationPermission(m_s.settings);
    next.desktopSettingsKnown = m_s.desktopSettings.isKnown();
    next.sessionCompleteOn = m_s.sessionNotifier.isEnabled();
    next.preferences = service.preferences();
    // Before any load there is neither a running load nor an error, which gives true. After a
    // failed first load it is false and a signed-in account shows loadFailed; a retry sets
    // isLoading and makes it true again.
    next.preferencesPending = !service.hasLoaded() && (service.isLoading() || !service.loadingError());
    if (!m_s.auth.isSignedIn())
        next.account = Account::signedOut;
    else if (!service.hasLoaded() && !service.isLoading() && service.loadingError())
        next.account = Account::loadFailed;
    else
        next.account = Account::cards;

    const std::optional<MarketingEmailStatus> emails = service.marketingEmails();
    const bool noEmail = emails == MarketingEmailStatus::noEmail;
    // During the first load the e-mail card waits as pending, unless the status is already known
    // to be noEmail.
    if (next.preferencesPending) {
        next.marketing = noEmail ? Marketing::none : Marketing::emails;
        next.marketingPending = !noEmail;
    } else if (noEmail) {
        next.marketing = Marketing::none;
    } else if (emails) {
        // A known status goes before a running reload or an error, so the switch keeps its value
        // through both.
        next.marketing = Marketing::emails;
    } else if (service.isLoadingMarketingEmails()) {
        next.marketing = Marketing::emails;
        next.marketingPending = true;
    } else if (service.marketingEmailsError()) {
        // With no status, no load and no error, marketing keeps the default none.
        next.marketing = Marketing::loadFailed;
    }
    // An empty optional equals no status, so an unknown subscription reads as off.
    next.emailsSubscribed = emails == MarketingEmailStatus::subscribed;

    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
