/*
 * Keeps the section list and the header of the section shown as one State made of finished
 * strings. Signals from navigation, preferences, account, analytics and language all lead to
 * refresh(), which rebuilds everything and emits only if the result differs, so two signals for
 * one change cause a single update. select() only tells the view manager; the new section returns
 * through currentSettingsSectionChanged.
 */
#include "TarnwickApp/Settings/SettingsPageViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickApp/Shell/AccountSource.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/AppVersion.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

namespace {

// The switch has no default, so a compiler can warn about a choice added without a name; the last
// return covers a value outside the enum.
LocalizedText appearanceName(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::light:
        return { "Design", "colourScheme.light", "Light" };
    case AppearanceChoice::dark:
        return { "Design", "colourScheme.dark", "Dark" };
    case AppearanceChoice::system:
        return { "Design", "colourScheme.system", "System" };
    }
    return { "Design", "colourScheme.system", "System" };
}

} // namespace

SettingsPageViewModel::SettingsPageViewModel(ViewManager& viewManager, AppPreferences& preferences,
    AccountSource& account, AnalyticsHub& analytics, AuthService& authService, QObject* parent)
    : QObject(parent)
    , m_viewManager(viewManager)
    , m_preferences(preferences)
    , m_account(account)
    , m_analytics(analytics)
{
    connect(&viewManager, &ViewManager::currentSettingsSectionChanged, this, &SettingsPageViewModel::refresh);
    connect(&preferences, &AppPreferences::appearanceChanged, this, &SettingsPageViewModel::refresh);
    // The account keeps the language its notifications and e-mails are written in: one sync per change.
    connect(&preferences, &AppPreferences::languageChanged, this, [this, &authService] {
        authService.syncAccountLanguage();
        refresh();
    });
    connect(&account, &AccountSource::accountChanged, this, &SettingsPageViewModel::refresh);
    connect(&analytics, &AnalyticsHub::isEnabledChanged, this, &SettingsPageViewModel::refresh);
    // The strings in State are already resolved, so they stay in the old language until they are
    // built again.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &SettingsPageViewModel::refresh);
    refresh();
}

QString SettingsPageViewModel::summary(SettingsSection section) const
{
    switch (section) {
    case SettingsSection::general:
        return SettingsTexts::languageName(m_preferences.language()).resolve();
    case SettingsSection::notifications:
        return SettingsTexts::notificationsSummary.resolve();
    case SettingsSection::appearance:
        return appearanceName(m_preferences.appearance()).resolve();
    case SettingsSection::account:
        switch (m_account.account().status) {
        case AccountSnapshot::Status::signedIn:
            return SettingsTexts::accountSignedIn.resolve();
        case AccountSnapshot::Status::unavailable:
            return SettingsTexts::accountLocalOnly.resolve();
        // While the account is still loading the row reads the same as when signed out.
        case AccountSnapshot::Status::loading:
        case AccountSnapshot::Status::signedOut:
            return SettingsTexts::accountSignedOut.resolve();
        }
        return {};
    case SettingsSection::keys:
        return SettingsTexts::keysSummary.resolve();
    case SettingsSection::privacy:
        return (m_analytics.isEnabled() ? SettingsTexts::privacySharing : SettingsTexts::privacyNotSharing)
            .resolve();
    case SettingsSection::about:
        // The version goes in after the text is resolved, so it works in any language: "Version
        // %1" with 1.2 gives "Version 1.2".
        return SettingsTexts::aboutSummary.resolve().arg(appVersion());
    }
    return {};
}

void SettingsPageViewModel::select(SettingsSection section)
{
    m_viewManager.showSettingsSection(section);
}

void SettingsPageViewModel::refresh()
{
    State next;
    next.section = m_viewManager.currentSettingsSection();
    next.title = title(next.section).resolve();
    next.blurb = blurb(next.section).resolve();
    // The selection is compared with next.section, not m_state, which still holds the previous
    // section here.
    for (SettingsSection section : allSettingsSections())
        next.rows.append({ section, title(section).resolve(), summary(section), section == next.section });
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
