/*
 * Keeps the signed-in account in step with the backend session. Sign-in flows only call the auth
 * repository; the account itself arrives through the listener methods, chiefly
 * authStateDidChange(), which loads the profile, saves a copy in the cache and tells the
 * observers. Sign-outs and permanently failed loads end in clearAccount(), which clears the user
 * cache scope and raises `m_generation` so that a load still running is dropped. The service can
 * be destroyed while a coroutine is suspended, so methods that go on afterwards hold a QPointer
 * and test it before using members.
 */
#include "TarnwickApp/Account/AuthService.h"

#include "TarnwickAnalytics/AccountAnalyticsEvent.h"
#include "TarnwickApp/Account/SavedAccount.h"
#include "TarnwickAuth/AppleIdentityToken.h"
#include "TarnwickAuth/WalletLinkError.h"

#include <QCoroSignal>
#include <QPointer>

namespace tarnwick {

namespace {

const CacheKey<SavedAccount> savedAccountKey { QString::fromLatin1(AuthService::savedAccountKeyName),
    CacheScope::user };

// Without a default label, compilers that check enum switches can point out a kind added later.
// The return after the switch covers a value outside the listed ones.
QString walletLinkReason(WalletLinkError::Kind kind)
{
    switch (kind) {
    case WalletLinkError::Kind::invalidLink:
        return QStringLiteral("malformed-link");
    case WalletLinkError::Kind::invalidPayload:
        return QStringLiteral("invalid-payload");
    case WalletLinkError::Kind::invalidSignature:
        return QStringLiteral("invalid-signature");
    case WalletLinkError::Kind::tokenUnusableOrExpired:
        return QStringLiteral("token-expired");
    case WalletLinkError::Kind::notAuthenticated:
        return QStringLiteral("not-authenticated");
    case WalletLinkError::Kind::serverError:
        return QStringLiteral("server-error");
    }
    return QStringLiteral("server-error");
}

// The request's own error is rethrown before the token is looked at, so a failed request does not
// show up as a missing token. Callers run this before their repository call.
QString identityTokenOf(const AppleAuthorization& authorization)
{
    if (authorization.error)
        std::rethrow_exception(authorization.error);
    return appleIdentityToken(authorization.identityToken);
}

// Ends the wait for the first state: when the state resolves, or at a poll past the deadline.
class InitialStateWait final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Both the resolved signal and the poll can get here; the flag lets `ended` be emitted once at
    // most.
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        Q_EMIT ended();
    }
    bool hasEnded() const { return m_ended; }
Q_SIGNALS:
    void ended();

private:
    bool m_ended = false;
};

} // namespace

AuthService::AuthService(UserRepository& userRepository, AuthRepository& authRepository,
    NetworkMonitor& networkMonitor, AppCache& cache, AnalyticsTracking& analytics, const Clock& clock,
    TimerFactory& timers, Options options, QObject* parent)
    : QObject(parent)
    , m_userRepository(userRepository)
    , m_authRepository(authRepository)
    , m_networkMonitor(networkMonitor)
    , m_cache(cache)
    , m_analytics(analytics)
    , m_clock(clock)
    , m_timers(timers)
    , m_options(std::move(options))
{
    m_authRepository.setListener(this);
    connect(&m_networkMonitor, &NetworkMonitor::connectivityChanged, this, [this](bool connected) {
        if (!connected)
            return;
        // The pointer is a parameter, not a capture: a coroutine copies its parameters into its
        // frame, while the captures of this temporary lambda would be gone after the first
        // suspension. The task is dropped, since a QCoro task starts at once and runs on without
        // its handle.
        [](QPointer<AuthService> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            try {
                co_await self->m_authRepository.refreshSession();
            } catch (...) {
                // A renewal that fails changes nothing; one that succeeds comes back through the listener.
            }
        }(this);
    });
}

AuthService::~AuthService()
{
    // Unregisters the raw pointer handed over in the constructor; otherwise the repository could
    // call a destroyed listener.
    m_authRepository.setListener(nullptr);
}

void AuthService::addObserver(AuthStateObserver& observer)
{
    m_observers.append(&observer);
}

std::optional<QUuid> AuthService::accountId() const
{
    if (!m_account)
        return std::nullopt;
    return m_account->id;
}

// With Apple as the single linked provider, "Pobbi_12" gives true; "pobbi_12", or a second linked
// provider, gives false. No linked accounts also gives false, which makes the begin() below valid.
bool AuthService::needsUsernameSetup() const
{
    if (!m_account || m_linkedAuthAccounts.size() != 1)
        return false;
    if (m_linkedAuthAccounts.begin()->first != LinkedAuthProvider::apple)
        return false;
    return m_account->username.startsWith(QStringLiteral("Pobbi_"), Qt::CaseSensitive);
}

void AuthService::setAccount(std::optional<Account> account)
{
    if (m_account == account)
        return;
    m_account = std::move(account);
    Q_EMIT accountChanged();
}

void AuthService::setLinkedAuthAccounts(const QList<LinkedAuthAccount>& accounts)
{
    std::map<LinkedAuthProvider, LinkedAuthAccount> map;
    // If a provider occurs twice, the later entry wins.
    for (const LinkedAuthAccount& entry : accounts)
        map.insert_or_assign(entry.provider, entry);
    m_linkedAuthAccounts = std::move(map);
    // Emitted on every call, even when the accounts are the same, unlike the setters that compare
    // first.
    Q_EMIT linkedAuthAccountsChanged();
}

void AuthService::setHasResolvedInitialAuthState(bool resolved)
{
    if (m_hasResolvedInitialAuthState == resolved)
        return;
    m_hasResolvedInitialAuthState = resolved;
    Q_EMIT hasResolvedInitialAuthStateChanged(resolved);
}

void AuthService::setIsLoadingSignedInData(bool loading)
{
    if (m_isLoadingSignedInData == loading)
        return;
    m_isLoadingSignedInData = loading;
    Q_EMIT isLoadingSignedInDataChanged(loading);
}

void AuthService::applyLoadedAccount(const Account& account, const QList<LinkedAuthAccount>& linked)
{
    // `accountChanged` goes out while the previous links are still in place; the pair is
    // consistent once `linkedAuthAccountsChanged` is emitted.
    setAccount(account);
    setLinkedAuthAccounts(linked);
}

void AuthService::finishLoad()
{
    setIsLoadingSignedInData(false);
    setHasResolvedInitialAuthState(true);
}

// Saves the current members, so callers update the account and links first. A failed write is
// logged and leaves the state in memory as it is.
void AuthService::persistSavedAccount()
{
    if (!m_account)
        return;
    SavedAccount saved { *m_account, {} };
    for (const auto& [provider, entry] : m_linkedAuthAccounts)
        saved.linkedAuthAccounts.append(entry);
    try {
        m_cache.writeToStorage(saved, savedAccountKey);
    } catch (...) {
        logError(std::current_exception());
    }
}

void AuthService::logError(std::exception_ptr error)
{
    Q_EMIT errorLogged(std::move(error));
}

QCoro::Task<> AuthService::notify(Notification notification, QUuid userId)
{
    // Iterates over a copy because an observer may add another one while it is awaited; the
    // newcomer hears the next notification, not this one. An exception from an observer ends the
    // round and reaches the caller.
    const QList<AuthStateObserver*> observers = m_observers;
    for (AuthStateObserver* observer : observers) {
        switch (notification) {
        case Notification::didSignIn:
            co_await observer->didSignIn(userId);
            break;
        case Notification::didSignOut:
            co_await observer->didSignOut();
            break;
        case Notification::didAuthenticate:
            co_await observer->didAuthenticate(userId);
            break;
        case Notification::willSignOut:
            co_await observer->willSignOut(userId);
            break;
        case Notification::didResolveSignedOut:
            co_await observer->didResolveSignedOut();
            break;
        }
    }
}

QCoro::Task<> AuthService::notifyFailure(AuthError error)
{
    const QList<AuthStateObserver*> observers = m_observers;
    for (AuthStateObserver* observer : observers)
        co_await observer->didFailAuthentication(error);
}

// Raises the generation and clears the user cache even when nobody is signed in; that case reports
// didResolveSignedOut, while losing an account reports didSignOut. The members are emptied before
// the observers run, so they already see no account.
QCoro::Task<> AuthService::clearAccount()
{
    ++m_generation;
    m_cache.clearUserScope();
    if (!m_account) {
        co_await notify(Notification::didResolveSignedOut);
        co_return;
    }
    setAccount(std::nullopt);
    setLinkedAuthAccounts({});
    co_await notify(Notification::didSignOut);
}

QCoro::Task<bool> AuthService::restoreCachedAccount(QUuid userId)
{
    std::optional<CacheHit<SavedAccount>> hit;
    try {
        hit = m_cache.readFromStorage(savedAccountKey);
    } catch (...) {
        // A record that cannot be read counts as none.
    }
    // A record for another user is not adopted; the caller gets false and the current state stays
    // untouched.
    if (!hit || hit->value.account.id != userId)
        co_return false;
    applyLoadedAccount(hit->value.account, hit->value.linkedAuthAccounts);
    // Both flags change before the observers are awaited, so a waiter for the first state is not
    // held up by them. After a load from the backend, finishLoad() comes after the observers
    // instead.
    setIsLoadingSignedInData(false);
    setHasResolvedInitialAuthState(true);
    co_await notify(Notification::didSignIn, userId);
    co_return true;
}

void AuthService::startAuthStateListening()
{
    if (m_isAuthStateListening)
        return;
    // Set before the task below is created, because it starts running within this call.
    m_isAuthStateListening = true;
    Q_EMIT isAuthStateListeningChanged(true);
    // The repository outlives the service in the composition root; the stream ends with the process.
    [](AuthRepository& repository) -> QCoro::Task<> { co_await repository.listenToAuthStateChanges(); }(
                                       m_authRepository);
}

QCoro::Task<> AuthService::waitForInitialAuthState()
{
    if (m_hasResolvedInitialAuthState)
        co_return;
    // With the defaults the poll runs every 100 ms and the first one at or after 5000 ms ends the
    // wait, so it can overrun the timeout by about one interval.
    const QDateTime deadline = m_clock.now().addMSecs(m_options.initialAuthStateTimeoutMs);
    InitialStateWait wait;
    const auto resolved
        = connect(this, &AuthService::hasResolvedInitialAuthStateChanged, &wait, [&wait](bool value) {
              if (value)
                  wait.end();
          });
    std::unique_ptr<RepeatingTimer> poll = m_timers.makeTimer();
    poll->start(m_options.initialAuthStatePollIntervalMs, [this, &wait, deadline] {
        if (m_hasResolvedInitialAuthState || m_clock.now() >= deadline)
            wait.end();
    });
    QPointer<AuthService> self(this);
    co_await qCoro(&wait, &InitialStateWait::ended);
    // The poll's callback refers to the local `wait`, so it is stopped before this frame goes
    // away.
    poll->stop();
    if (self)
        disconnect(resolved);
}

QCoro::Task<> AuthService::restoreSession()
{
    if (!m_account)
        co_return;
    QPointer<AuthService> self(this);
    // The outcome is carried out of the handler in a flag because C++ does not allow co_await
    // inside a catch block. Any failure other than accountSuspended leaves the user signed in.
    bool suspended = false;
    try {
        co_await m_authRepository.validateSession();
    } catch (const AuthError& error) {
        suspended = error.kind() == AuthError::Kind::accountSuspended;
    } catch (...) { }
    if (!self || !suspended)
        co_return;
    // Observers hear willSignOut while the session and the account are still there. A failed
    // sign-out at the backend is ignored, and the local account is cleared all the same.
    if (const auto id = accountId())
        co_await notify(Notification::willSignOut, *id);
    if (!self)
        co_return;
    try {
        co_await m_authRepository.signOut();
    } catch (...) { }
    if (!self)
        co_return;
    co_await clearAccount();
    // Thrown last, so the caller sees the error with the account already cleared.
    throw AuthError::of(AuthError::Kind::accountSuspended);
}

// --- listener ---

QCoro::Task<> AuthService::authStateDidChange(QUuid userId)
{
    QPointer<AuthService> self(this);
    // Tells a refresh of the current account from a new sign-in. A refresh skips the loading flag
    // and the cache, and reports didAuthenticate instead of didSignIn.
    const bool alreadySignedIn = m_account && m_account->id == userId;
    if (!alreadySignedIn) {
        if (!m_networkMonitor.isConnected()) {
            // Offline, a matching saved copy is enough and nothing is fetched. Without one, the
            // load below is still tried.
            const bool restored = co_await restoreCachedAccount(userId);
            if (!self || restored)
                co_return;
        }
        setIsLoadingSignedInData(true);
    }
    // Taken just before the fetch: if it is 3 here and a sign-out makes it 4 meanwhile, the
    // mismatch below drops the result.
    const quint64 generation = m_generation;
    std::exception_ptr failure;
    Account loaded;
    QList<LinkedAuthAccount> linked;
    try {
        loaded = co_await m_userRepository.fetchAccount(userId);
        if (self)
            linked = co_await m_authRepository.fetchLinkedAccounts();
    } catch (...) {
        // Kept for later because the handling needs co_await, which a catch block does not allow.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Tested before success or failure is looked at, so an error from an overtaken load is neither
    // logged nor leads to another sign-out.
    if (generation != m_generation) {
        // Signed out while the account was loading: the sign-out stands.
        finishLoad();
        co_return;
    }
    if (!failure) {
        applyLoadedAccount(loaded, linked);
        persistSavedAccount();
        if (alreadySignedIn) {
            co_await notify(Notification::didAuthenticate, userId);
        } else {
            // Queued, not awaited, so the sign-in does not wait for the language update.
            syncAccountLanguage();
            co_await notify(Notification::didSignIn, userId);
        }
        if (self)
            finishLoad();
        co_return;
    }

    // Without a predicate no error counts as temporary. The account is given up only when the
    // network is connected and the error is not temporary; otherwise the user keeps what is shown
    // or saved.
    const bool temporary = m_options.isTemporaryError && m_options.isTemporaryError(failure);
    if (m_networkMonitor.isConnected() && !temporary) {
        logError(failure);
        // On a first load there is usually no account yet, so willSignOut is skipped; if another
        // account is still set, its id is sent, not `userId`.
        if (const auto id = accountId()) {
            co_await notify(Notification::willSignOut, *id);
            if (!self)
                co_return;
        }
        try {
            co_await m_authRepository.signOutLocally();
        } catch (...) { }
        if (!self)
            co_return;
        co_await clearAccount();
        if (!self)
            co_return;
        // Comes after clearAccount(), so observers learn of the failure once the signed-out state
        // is in place.
        co_await notifyFailure(AuthError::accountLoadFailed(failure));
        if (self)
            finishLoad();
        co_return;
    }
    if (!alreadySignedIn) {
        // The result is not needed: with or without a matching record, the load is finished below.
        co_await restoreCachedAccount(userId);
        if (!self)
            co_return;
    }
    finishLoad();
}

QCoro::Task<> AuthService::didSignOut()
{
    setHasResolvedInitialAuthState(true);
    co_await clearAccount();
}

// When connected, a missing session ends the account. Offline, an account already shown for
// `userId` stays, and otherwise the saved copy is tried. Each path marks the first state as
// resolved, even if no copy is found.
QCoro::Task<> AuthService::sessionUnavailable(QUuid userId)
{
    QPointer<AuthService> self(this);
    if (m_networkMonitor.isConnected()) {
        setHasResolvedInitialAuthState(true);
        co_await clearAccount();
        co_return;
    }
    if (m_account && m_account->id == userId) {
        setHasResolvedInitialAuthState(true);
        co_return;
    }
    co_await restoreCachedAccount(userId);
    if (self)
        setHasResolvedInitialAuthState(true);
}

// --- sign-in flows ---

QCoro::Task<> AuthService::reportPlatform()
{
    if (!m_options.platform)
        co_return;
    try {
        co_await m_userRepository.setSignupPlatform(*m_options.platform);
    } catch (...) {
        // The sign-in stands without it.
    }
}

// The platform is reported only after the repository call returns without throwing; its own
// failure is swallowed in reportPlatform().
QCoro::Task<> AuthService::signIn(QString email, QString password)
{
    QPointer<AuthService> self(this);
    co_await m_authRepository.signIn(std::move(email), std::move(password));
    if (self)
        co_await reportPlatform();
}

// No platform report here; verifyEmailCode() makes it once the code is accepted.
QCoro::Task<> AuthService::signUp(CreateAccountDto account)
{
    co_await m_authRepository.signUp(std::move(account));
}

QCoro::Task<> AuthService::verifyEmailCode(QString email, QString code)
{
    QPointer<AuthService> self(this);
    co_await m_authRepository.verifyEmailCode(std::move(email), std::move(code));
    if (self)
        co_await reportPlatform();
}

QCoro::Task<> AuthService::resendConfirmation(QString email)
{
    co_await m_authRepository.resendConfirmation(std::move(email));
}

QCoro::Task<> AuthService::signInWithApple(AppleAuthorization authorization)
{
    const QString token = identityTokenOf(authorization);
    QPointer<AuthService> self(this);
    co_await m_authRepository.signInWithApple(token);
    if (self)
        co_await reportPlatform();
}

QCoro::Task<> AuthService::signInWithOAuth(QUrl callbackURL)
{
    QPointer<AuthService> self(this);
    co_await m_authRepository.signInWithOAuth(std::move(callbackURL));
    if (self)
        co_await reportPlatform();
}

void AuthService::cancelBrowserSignIn()
{
    m_authRepository.cancelBrowserSignIn();
}

QCoro::Task<> AuthService::handleCallbackURL(QUrl url)
{
    co_await m_authRepository.handleCallbackURL(std::move(url));
}

QCoro::Task<> AuthService::resetPassword(QString email)
{
    co_await m_authRepository.resetPassword(std::move(email));
}

// --- account operations ---

QCoro::Task<> AuthService::signOut()
{
    return signOutWith(true);
}

QCoro::Task<> AuthService::signOutLocally()
{
    return signOutWith(false);
}

QCoro::Task<> AuthService::signOutWith(bool everywhere)
{
    QPointer<AuthService> self(this);
    // Remembered before the first co_await, since the listener may change or clear `m_account`
    // while this is suspended.
    const std::optional<QUuid> leaving = accountId();
    // From here a load still running belongs to the account being signed out.
    ++m_generation;
    if (leaving) {
        co_await notify(Notification::willSignOut, *leaving);
        if (!self)
            co_return;
    }
    std::exception_ptr failure;
    try {
        if (everywhere)
            co_await m_authRepository.signOut();
        else
            co_await m_authRepository.signOutLocally();
    } catch (...) {
        // Held until after the catch block, because undoing the announcement below needs co_await.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // The observers were told the account would go; it stays, so tell them so.
        if (leaving && m_account && m_account->id == *leaving)
            co_await notify(Notification::didAuthenticate, *leaving);
        // On failure the account, the cache and the saved copy stay; clearAccount() is not
        // reached.
        std::rethrow_exception(failure);
    }
    m_analytics.track(AccountAnalyticsEvent::signedOut());
    co_await clearAccount();
}

// If the deletion request throws, nothing else happens: no event is tracked and the observers are
// not told. The id is copied first because the account may change during the awaits.
QCoro::Task<> AuthService::requestAccountDeletion()
{
    if (!m_account)
        throw AuthError::unauthenticated();
    const QUuid id = m_account->id;
    QPointer<AuthService> self(this);
    co_await m_userRepository.requestAccountDeletion(id);
    if (!self)
        co_return;
    m_analytics.track(AccountAnalyticsEvent::deletionRequested());
    co_await notify(Notification::willSignOut, id);
    if (!self)
        co_return;
    co_await m_authRepository.signOut();
}

QCoro::Task<Account> AuthService::updateUsername(QString username)
{
    QPointer<AuthService> self(this);
    Account updated = co_await m_userRepository.updateAccount(std::move(username), std::nullopt);
    // The backend has already taken the change, so the caller gets the updated account even if the
    // service is gone; only the local state and the event are skipped.
    if (self) {
        setAccount(updated);
        persistSavedAccount();
        m_analytics.track(AccountAnalyticsEvent::profileUpdated(QStringLiteral("username")));
    }
    co_return updated;
}

QCoro::Task<Account> AuthService::updateAvatar(QString avatarPath)
{
    QPointer<AuthService> self(this);
    Account updated = co_await m_userRepository.updateAccount(std::nullopt, std::move(avatarPath));
    if (self) {
        setAccount(updated);
        persistSavedAccount();
        m_analytics.track(AccountAnalyticsEvent::profileUpdated(QStringLiteral("avatar")));
    }
    co_return updated;
}

QCoro::Task<bool> AuthService::isUsernameTaken(QString username)
{
    const bool available = co_await m_userRepository.isUsernameAvailable(std::move(username));
    co_return !available;
}

QCoro::Task<> AuthService::updatePassword(QString newPassword)
{
    QPointer<AuthService> self(this);
    co_await m_authRepository.updatePassword(std::move(newPassword));
    if (self)
        m_analytics.track(AccountAnalyticsEvent::profileUpdated(QStringLiteral("password")));
}

quint64 AuthService::syncAccountLanguage()
{
    QPointer<AuthService> self(this);
    // The queued job holds a QPointer, so it does nothing if the service is gone when its turn
    // comes.
    return m_languageSyncs.enqueue([self]() -> QCoro::Task<> {
        if (self)
            co_await self->runLanguageSync();
    });
}

QCoro::Task<> AuthService::waitForLanguageSync(quint64 ticket)
{
    co_await m_languageSyncs.waitUntilDone(ticket);
}

QCoro::Task<> AuthService::runLanguageSync()
{
    if (!m_options.appLanguage || !m_account)
        co_return;
    // Read when the job runs, not when it was queued, so a waiting sync picks up the latest
    // choice. If the stored language already matches, no request is sent; a missing one counts as
    // different.
    const AppLanguage language = m_options.appLanguage();
    const std::optional<QString> stored = m_authRepository.currentUserLanguage();
    if (stored && *stored == toString(language))
        co_return;
    QPointer<AuthService> self(this);
    try {
        co_await m_authRepository.updateLanguage(language);
    } catch (...) {
        if (self)
            logError(std::current_exception());
    }
}

QCoro::Task<> AuthService::fetchLinkedAccounts()
{
    QPointer<AuthService> self(this);
    // If the fetch throws, the links in memory and the saved copy stay as they were.
    const QList<LinkedAuthAccount> linked = co_await m_authRepository.fetchLinkedAccounts();
    if (!self)
        co_return;
    setLinkedAuthAccounts(linked);
    persistSavedAccount();
}

QCoro::Task<> AuthService::linkApple(AppleAuthorization authorization)
{
    const QString token = identityTokenOf(authorization);
    QPointer<AuthService> self(this);
    co_await m_authRepository.linkApple(token);
    if (!self)
        co_return;
    // Tracked before the refresh, so an error from fetchLinkedAccounts() can reach the caller
    // although the link itself succeeded.
    m_analytics.track(AccountAnalyticsEvent::appleAccountLinked(true));
    co_await fetchLinkedAccounts();
}

QCoro::Task<> AuthService::unlinkApple()
{
    QPointer<AuthService> self(this);
    co_await m_authRepository.unlinkApple();
    if (!self)
        co_return;
    m_analytics.track(AccountAnalyticsEvent::appleAccountLinked(false));
    co_await fetchLinkedAccounts();
}

QCoro::Task<> AuthService::linkWallet(QString message, QString signature)
{
    QPointer<AuthService> self(this);
    try {
        co_await m_authRepository.redeemWalletLink(std::move(message), std::move(signature));
    } catch (const WalletLinkError& error) {
        // The check guards only the tracking; the error is rethrown unchanged either way. Other
        // exception types would pass through without an event.
        if (self)
            m_analytics.track(AccountAnalyticsEvent::walletLinkFailed(walletLinkReason(error.kind())));
        throw;
    }
    if (self)
        m_analytics.track(AccountAnalyticsEvent::walletLinked());
}

} // namespace tarnwick

#include "AuthService.moc"
