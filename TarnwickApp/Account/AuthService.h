#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/AuthRepository.h"
#include "TarnwickAuth/AuthRepositoryListener.h"
#include "TarnwickAuth/AuthStateObserver.h"
#include "TarnwickAuth/CreateAccountDto.h"
#include "TarnwickAuth/LinkedAuthAccount.h"
#include "TarnwickAuth/UserRepository.h"
#include "TarnwickCore/AppCache.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/SerialTaskQueue.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <exception>
#include <functional>
#include <map>
#include <optional>

namespace tarnwick {

// What an Apple authorisation request ended with: its error, or the credential's identity token
// (absent when the credential carries none).
struct AppleAuthorization
{
    std::exception_ptr error;
    std::optional<QByteArray> identityToken;
};

// Who is signed in. Follows the backend's authentication changes, loads the account's profile,
// keeps a copy in the application cache (user scope, "signed-in-account") and tells the observers,
// in the order they were added and each awaited, of every change. Lives in the application module
// because it records account analytics events. Main thread.
class AuthService final : public QObject, public AuthRepositoryListener
{
    Q_OBJECT

public:
    static constexpr auto savedAccountKeyName = "signed-in-account";

    struct Options
    {
        // Reported after each successful sign-in; absent: not reported.
        std::optional<AppPlatform> platform;
        // The language the application shows; absent: the account's language is never synced.
        std::function<AppLanguage()> appLanguage;
        // Whether a failed account load is only temporary (the user then stays signed in).
        std::function<bool(const std::exception_ptr&)> isTemporaryError;
        int initialAuthStateTimeoutMs = 5000;
        int initialAuthStatePollIntervalMs = 100;
    };

    // Registers itself as the repository's listener and follows the network monitor: when the
    // network comes back the session is renewed (a failure is dropped). `clock` bounds the wait for
    // the first state; `timers` paces it.
    AuthService(UserRepository& userRepository, AuthRepository& authRepository,
        NetworkMonitor& networkMonitor, AppCache& cache, AnalyticsTracking& analytics, const Clock& clock,
        TimerFactory& timers, Options options, QObject* parent = nullptr);
    ~AuthService() override;

    // Not owned; never removed. Told in the order added.
    void addObserver(AuthStateObserver& observer);
    // In the order they are told.
    const QList<AuthStateObserver*>& observers() const { return m_observers; }

    const std::optional<Account>& account() const { return m_account; }
    const std::map<LinkedAuthProvider, LinkedAuthAccount>& linkedAuthAccounts() const
    {
        return m_linkedAuthAccounts;
    }
    bool isAuthStateListening() const { return m_isAuthStateListening; }
    bool hasResolvedInitialAuthState() const { return m_hasResolvedInitialAuthState; }
    bool isLoadingSignedInData() const { return m_isLoadingSignedInData; }
    bool isSignedIn() const { return m_account.has_value(); }
    std::optional<QUuid> accountId() const;
    std::optional<QUuid> currentUserId() const { return m_authRepository.currentUserId(); }
    // Apple is the only sign-in method and the username is still the generated "Pobbi_..." one.
    bool needsUsernameSetup() const;

    // Starts following the backend's authentication changes; later calls do nothing.
    void startAuthStateListening();
    // Returns once the first authentication state is known or the timeout has passed. Never throws.
    QCoro::Task<> waitForInitialAuthState();
    // Checks the session when the application becomes active; only a suspended account is reported
    // (signed out everywhere, then AuthError accountSuspended).
    QCoro::Task<> restoreSession();

    // Sign-in flows: each only asks the backend; the account follows through the listener.
    QCoro::Task<> signIn(QString email, QString password);
    QCoro::Task<> signUp(CreateAccountDto account);
    QCoro::Task<> verifyEmailCode(QString email, QString code);
    QCoro::Task<> resendConfirmation(QString email);
    QCoro::Task<> signInWithApple(AppleAuthorization authorization);
    QCoro::Task<> signInWithOAuth(QUrl callbackURL);
    // Gives up a browser sign-in still waiting for the browser; its signInWithOAuth then fails with a
    // cancellation. Does nothing when none is waiting.
    void cancelBrowserSignIn();
    QCoro::Task<> handleCallbackURL(QUrl url);
    QCoro::Task<> resetPassword(QString email);

    // Account operations.
    QCoro::Task<> signOut();
    QCoro::Task<> signOutLocally();
    QCoro::Task<> requestAccountDeletion();
    QCoro::Task<Account> updateUsername(QString username);
    QCoro::Task<Account> updateAvatar(QString avatarPath);
    QCoro::Task<bool> isUsernameTaken(QString username);
    QCoro::Task<> updatePassword(QString newPassword);
    // Queues a sync of the account's language with the application's; syncs run one after another.
    // Returns the queue ticket, for waitForLanguageSync.
    quint64 syncAccountLanguage();
    QCoro::Task<> waitForLanguageSync(quint64 ticket);
    QCoro::Task<> fetchLinkedAccounts();
    QCoro::Task<> linkApple(AppleAuthorization authorization);
    QCoro::Task<> unlinkApple();
    // Fails only with WalletLinkError.
    QCoro::Task<> linkWallet(QString message, QString signature);

    // AuthRepositoryListener
    QCoro::Task<> authStateDidChange(QUuid userId) override;
    QCoro::Task<> didSignOut() override;
    QCoro::Task<> sessionUnavailable(QUuid userId) override;

Q_SIGNALS:
    void accountChanged();
    void linkedAuthAccountsChanged();
    void isAuthStateListeningChanged(bool listening);
    void hasResolvedInitialAuthStateChanged(bool resolved);
    void isLoadingSignedInDataChanged(bool loading);
    // A failure that no caller sees; the composition root sends it to the analytics error report.
    void errorLogged(std::exception_ptr error);

private:
    enum class Notification
    {
        didSignIn,
        didSignOut,
        didAuthenticate,
        willSignOut,
        didResolveSignedOut
    };

    void setAccount(std::optional<Account> account);
    void setLinkedAuthAccounts(const QList<LinkedAuthAccount>& accounts);
    void setHasResolvedInitialAuthState(bool resolved);
    void setIsLoadingSignedInData(bool loading);
    void applyLoadedAccount(const Account& account, const QList<LinkedAuthAccount>& linked);
    void finishLoad();
    void persistSavedAccount();
    QCoro::Task<bool> restoreCachedAccount(QUuid userId);
    QCoro::Task<> notify(Notification notification, QUuid userId = {});
    QCoro::Task<> notifyFailure(AuthError error);
    QCoro::Task<> clearAccount();
    QCoro::Task<> signOutWith(bool everywhere);
    QCoro::Task<> reportPlatform();
    QCoro::Task<> runLanguageSync();
    void logError(std::exception_ptr error);

    UserRepository& m_userRepository;
    AuthRepository& m_authRepository;
    NetworkMonitor& m_networkMonitor;
    AppCache& m_cache;
    AnalyticsTracking& m_analytics;
    const Clock& m_clock;
    TimerFactory& m_timers;
    Options m_options;

    QList<AuthStateObserver*> m_observers;
    SerialTaskQueue m_languageSyncs;
    bool m_isAuthStateListening = false;
    std::optional<Account> m_account;
    std::map<LinkedAuthProvider, LinkedAuthAccount> m_linkedAuthAccounts;
    bool m_hasResolvedInitialAuthState = false;
    bool m_isLoadingSignedInData = false;
    // Counts sign-outs and clears: an account load that began under an older generation is dropped,
    // so a sign-out during the load wins.
    quint64 m_generation = 0;
};

} // namespace tarnwick
