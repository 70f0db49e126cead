#pragma once

#include "TarnwickApp/Account/NotificationPreferencesService.h"
#include "TarnwickApp/Home/NotificationAuthViewModel.h"

#include <QObject>
#include <QPointer>

namespace tarnwick {

namespace platform {
class NotificationSettingsLink;
} // namespace platform
class AuthService;
class SessionNotifier;
class Settings;
class ViewManager;

// The notifications section: this computer's permission and "Session Complete" switch, and the
// account's friend, locker and e-mail switches, which the backend keeps. The account half is loaded
// only while the section is shown. Main thread.
class NotificationSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    using Flag = NotificationPreferencesService::Flag;

    enum class Account
    {
        signedOut,
        // Nothing loaded yet and the last load failed: a retry replaces the cards.
        loadFailed,
        cards,
    };
    enum class Marketing
    {
        none,
        emails,
        loadFailed,
    };

    struct State
    {
        NotificationPermission permission = NotificationPermission::undetermined;
        // The desktop's own notification settings can be opened from here.
        bool desktopSettingsKnown = false;
        bool sessionCompleteOn = true;
        Account account = Account::signedOut;
        NotificationPreferences preferences;
        // Before the first load the switches show the defaults and cannot be changed.
        bool preferencesPending = true;
        Marketing marketing = Marketing::none;
        bool emailsSubscribed = false;
        bool marketingPending = false;
        bool operator==(const State&) const = default;
    };

    struct Services
    {
        NotificationPreferencesService& preferences;
        AuthService& auth;
        SessionNotifier& sessionNotifier;
        ViewManager& viewManager;
        Settings& settings;
        platform::NotificationSettingsLink& desktopSettings;
    };

    explicit NotificationSettingsViewModel(Services services, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    // Loads the account half when shown and again on each sign-in while shown.
    void setShown(bool shown);

public Q_SLOTS:
    void setPreference(tarnwick::NotificationSettingsViewModel::Flag flag, bool value);
    void setMarketingEmails(bool subscribed);
    void reloadMarketingEmails();
    void retryPreferences();
    // Off also withdraws the running session's pending notification; on only stores the choice.
    void setSessionComplete(bool on);
    // The permission is this program's own: asking (again) shows the permission popup.
    void askPermission();
    void openDesktopSettings();

Q_SIGNALS:
    void stateChanged(const tarnwick::NotificationSettingsViewModel::State& state);

private:
    void refresh();
    void loadIfSignedIn();
    // Runs a change of the account's switches; a failure is shown in the error popup.
    QCoro::Task<> change(QCoro::Task<> work);

    Services m_s;
    State m_state;
    bool m_shown = false;
    bool m_wasSignedIn = false;
};

} // namespace tarnwick
