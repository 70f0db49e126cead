/*
 * Runs the sign-in popup as a single state value that is copied, changed and published through
 * update(). The email and browser sign-ins follow the same path: mark the state as loading, wait
 * for the auth service, then either store the failure or record analytics and emit finished. Since
 * the model can be destroyed during the wait or by a receiver of finished, both coroutines check a
 * shared alive flag before touching members again. isLoading keeps a second sign-in and Back out
 * meanwhile.
 */
#include "TarnwickApp/Account/SignInViewModel.h"

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickAnalytics/OnboardingAnalyticsEvent.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickAuth/EmailRules.h"
#include "TarnwickCore/DetailedError.h"

namespace tarnwick {

bool SignInViewModel::State::canSubmit() const
{
    return EmailRules::isValid(email) && !password.isEmpty();
}

bool SignInViewModel::State::showsInvalidEmailHint() const
{
    return !email.isEmpty() && !EmailRules::isValid(email);
}

QString SignInViewModel::State::errorText() const
{
    return error ? describeError(error) : QString();
}

SignInViewModel::SignInViewModel(AuthService& authService, AnalyticsTracking& analytics, QObject* parent)
    : QObject(parent)
    , m_authService(authService)
    , m_analytics(analytics)
{ }

// An email sign-in still running is not cancelled here; its coroutine sees the cleared flag when
// it resumes and returns without touching the model.
SignInViewModel::~SignInViewModel()
{
    // The sign-in's coroutine may resume inside the cancel below; it must find this model gone.
    *m_alive = false;
    // A popup closed while the browser sign-in waits gives that sign-in up, so finishing it in the
    // browser later does not sign anyone in behind a closed screen.
    if (m_state.isWaitingForBrowser)
        m_authService.cancelBrowserSignIn();
}

void SignInViewModel::update(State state)
{
    // Two exception_ptrs are equal only when they refer to the same exception, so a repeated
    // failure with the same text still counts as a change.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
}

void SignInViewModel::setEmail(const QString& email)
{
    State next = m_state;
    next.email = email;
    update(std::move(next));
}

void SignInViewModel::setPassword(const QString& password)
{
    State next = m_state;
    next.password = password;
    update(std::move(next));
}

void SignInViewModel::submit()
{
    if (m_state.isLoading || !canSubmit())
        return;
    signIn();
}

void SignInViewModel::startAppleSignIn()
{
    if (m_state.isLoading)
        return;
    signInWithApple();
}

// Changes no state itself: signInWithApple clears the waiting and loading flags once its wait
// ends.
void SignInViewModel::cancelBrowserSignIn()
{
    if (m_state.isWaitingForBrowser)
        m_authService.cancelBrowserSignIn();
}

void SignInViewModel::back()
{
    if (m_state.isLoading)
        return;
    Q_EMIT finished();
}

QCoro::Task<> SignInViewModel::signIn()
{
    // The coroutine's own share of the flag keeps it readable after the model is gone.
    const std::shared_ptr<const bool> alive = m_alive;
    State loading = m_state;
    loading.isLoading = true;
    update(loading);
    // These copies keep the submitted values even if the fields are edited during the wait.
    const QString email = m_state.email;
    const QString password = m_state.password;
    std::exception_ptr failure;
    try {
        co_await m_authService.signIn(email, password);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (failure) {
        // Built from the current state and not from the copy made before the wait, so edits made
        // meanwhile survive.
        State failed = m_state;
        failed.error = failure;
        failed.isLoading = false;
        update(std::move(failed));
        co_return;
    }
    m_analytics.track(OnboardingAnalyticsEvent::signedIn(QStringLiteral("email")));
    // isLoading stays true until finished has been delivered, so nothing new can start while the
    // receiver closes the popup. If the model survives that, it turns idle below.
    State done = m_state;
    done.email.clear();
    done.password.clear();
    done.error = nullptr;
    update(std::move(done));
    // The receiver may close the popup and destroy this model.
    Q_EMIT finished();
    if (!*alive)
        co_return;
    State idle = m_state;
    idle.isLoading = false;
    update(std::move(idle));
}

QCoro::Task<> SignInViewModel::signInWithApple()
{
    const std::shared_ptr<const bool> alive = m_alive;
    State waiting = m_state;
    waiting.isLoading = true;
    waiting.isWaitingForBrowser = true;
    update(std::move(waiting));
    std::exception_ptr failure;
    try {
        co_await m_authService.signInWithOAuth(authCallbackURL);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    State after = m_state;
    after.isWaitingForBrowser = false;
    if (failure) {
        // A sign-in the user gave up is no error; an earlier error stays as it was.
        if (!isCancellationError(failure)) {
            after.error = failure;
        }
        after.isLoading = false;
        update(std::move(after));
        co_return;
    }
    // A pending username setup marks the account as new, which decides between the two events.
    if (m_authService.needsUsernameSetup())
        m_analytics.track(OnboardingAnalyticsEvent::accountCreated(QStringLiteral("apple"), false));
    else
        m_analytics.track(OnboardingAnalyticsEvent::signedIn(QStringLiteral("apple")));
    after.error = nullptr;
    update(std::move(after));
    Q_EMIT finished();
    if (!*alive)
        co_return;
    State idle = m_state;
    idle.isLoading = false;
    update(std::move(idle));
}

} // namespace tarnwick
