#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <exception>
#include <memory>

namespace tarnwick {

class AnalyticsTracking;
class AuthService;

// The sign-in popup: email and password, or Apple through the browser. It signs in through the auth
// service only; what follows a sign-in (loading the account, the store's owner) happens there. One per
// showing of the popup. Main thread.
class SignInViewModel final : public QObject
{
    Q_OBJECT

public:
    // Where the browser sign-in returns to.
    static inline const QUrl authCallbackURL { QStringLiteral("tarnwick-mac://auth-callback") };

    struct State
    {
        QString email;
        QString password;
        // A sign-in is running; the form is hidden and nothing else can be started.
        bool isLoading = false;
        // The running sign-in is the browser one, waiting for the user to finish it there.
        bool isWaitingForBrowser = false;
        // The failure of the last sign-in, shown until the next success replaces or clears it.
        std::exception_ptr error;

        // A valid email as typed and any password.
        bool canSubmit() const;
        // The email is typed but not valid.
        bool showsInvalidEmailHint() const;
        // What the error line says (empty without an error), in the current language.
        QString errorText() const;
        bool operator==(const State& other) const = default;
    };

    SignInViewModel(AuthService& authService, AnalyticsTracking& analytics, QObject* parent = nullptr);
    ~SignInViewModel() override;

    const State& state() const { return m_state; }
    bool canSubmit() const { return m_state.canSubmit(); }

public Q_SLOTS:
    void setEmail(const QString& email);
    void setPassword(const QString& password);
    // The form's submit (the Sign In button, Return): starts the email sign-in unless it cannot submit.
    void submit();
    // The Apple button.
    void startAppleSignIn();
    // Gives up the browser sign-in; no error is shown.
    void cancelBrowserSignIn();
    // Back or Escape: closes the popup, signs nothing in, records nothing. Ignored while a sign-in runs.
    void back();

public:
    // The email sign-in with the fields as they are now. Never throws; a failure lands in the state.
    QCoro::Task<> signIn();
    // The Apple sign-in through the browser. Never throws; a cancellation shows no error.
    QCoro::Task<> signInWithApple();

Q_SIGNALS:
    void stateChanged(const tarnwick::SignInViewModel::State& state);
    // The popup is done: after a successful sign-in, and on Back. The receiver closes the popup and may
    // destroy this model.
    void finished();

private:
    void update(State state);

    AuthService& m_authService;
    AnalyticsTracking& m_analytics;
    State m_state;
    // False from the start of destruction on; a sign-in that resumes later leaves the model alone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tarnwick
