// The account screens in the gallery, in their states, over sample services that reach no backend.
#include "GalleryRegistry.h"
#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickAuth/AuthRepository.h"
#include "TarnwickAuth/PersistenceContainer.h"
#include "TarnwickAuth/PersistenceContainerFactory.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickAuth/UserRepository.h"
#include "TarnwickCore/MemoryCacheStorage.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"
#include "Tarnwick_Mac/Account/AccountMismatchViewModel.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Account/SignInViewModel.h"
#include "Tarnwick_Mac/Screens/Account/AccountMismatchView.h"
#include "Tarnwick_Mac/Screens/Account/SignInView.h"
#include "Tarnwick_Mac/Shell/Loadable.h"
#include "Tarnwick_Mac/Shell/MigrateAccountUseCase.h"
#include "Tarnwick_Mac/Shell/StoreOwnershipState.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

#include <QCoroTimer>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

namespace tarnwick {
namespace {

// Long enough that nothing a picture waits on ever ends while the gallery runs.
QCoro::Task<> waitForever()
{
    // Only the awaiting coroutine is suspended. The event loop keeps running, so the picture can
    // still be laid out and painted, which a blocking sleep would prevent. After the 24 hours the
    // caller would simply carry on, as after a success.
    co_await QCoro::sleepFor(std::chrono::hours(24));
}

// Sign-in answers chosen per picture: wrong credentials, or a sign-in that never ends.
class SampleAuthRepository final : public AuthRepository
{
public:
    // Read when signIn() runs, so it has to be set before the view model submits. Left false,
    // every sign-in is refused.
    bool holdSignIn = false;

    // Nobody is signed in here, so code asking for the current user or language gets none and has
    // to use its own fallback.
    std::optional<QUuid> currentUserId() const override { return std::nullopt; }
    std::optional<QString> currentUserLanguage() const override { return std::nullopt; }
    // A body of only co_return finishes without suspending, so whoever awaits this, or the similar
    // calls below, goes on at once as if the backend had agreed.
    QCoro::Task<> listenToAuthStateChanges() override { co_return; }
    // The listener is not kept, so no change of the sign-in state is ever reported through it.
    void setListener(AuthRepositoryListener*) override { }
    QCoro::Task<> refreshSession() override { co_return; }
    QCoro::Task<> validateSession() override { co_return; }
    QCoro::Task<> signIn(QString, QString) override
    {
        // Neither argument is looked at; the flag alone decides. Because this is a coroutine, the
        // exception is held in the task and rethrown where the task is awaited, not out of the
        // call itself.
        if (holdSignIn)
            co_await waitForever();
        else
            throw AuthError::of(AuthError::Kind::invalidCredentials);
    }
    QCoro::Task<> verifyEmailCode(QString, QString) override { co_return; }
    QCoro::Task<> signInWithApple(QString) override { co_return; }
    // The URL is not opened and the call stays suspended, like a browser sign-in whose user has
    // not come back yet. It does not depend on holdSignIn.
    QCoro::Task<> signInWithOAuth(QUrl) override { co_await waitForever(); }
    // Does not wake a coroutine held in signInWithOAuth(), which goes on waiting after a cancel.
    void cancelBrowserSignIn() override { }
    QCoro::Task<> signOut() override { co_return; }
    QCoro::Task<> signOutLocally() override { co_return; }
    QCoro::Task<> signUp(CreateAccountDto) override { co_return; }
    QCoro::Task<> linkApple(QString) override { co_return; }
    QCoro::Task<> unlinkApple() override { co_return; }
    QCoro::Task<> resetPassword(QString) override { co_return; }
    QCoro::Task<> resendConfirmation(QString) override { co_return; }
    QCoro::Task<> updatePassword(QString) override { co_return; }
    QCoro::Task<> updateLanguage(AppLanguage) override { co_return; }
    QCoro::Task<> handleCallbackURL(QUrl) override { co_return; }
    QCoro::Task<QList<LinkedAuthAccount>> fetchLinkedAccounts() override
    {
        co_return QList<LinkedAuthAccount>();
    }
    QCoro::Task<> redeemWalletLink(QString, QString) override { co_return; }
};

// Account answers are a blank Account whatever id or fields were passed, so a picture that shows
// account details has to bring its own, as mismatch() does.
class SampleUserRepository final : public UserRepository
{
public:
    QCoro::Task<Account> fetchAccount(QUuid) override { co_return Account {}; }
    QCoro::Task<Account> updateAccount(std::optional<QString>, std::optional<QString>) override
    {
        co_return Account {};
    }
    QCoro::Task<> requestAccountDeletion(QUuid) override { co_return; }
    QCoro::Task<bool> isUsernameAvailable(QString) override { co_return true; }
    QCoro::Task<> setSignupPlatform(AppPlatform) override { co_return; }
};

// The answer is constant, so start() has nothing to watch and the pictures are drawn as online.
class SampleNetwork final : public NetworkMonitor
{
public:
    bool isConnected() const override { return true; }
    void start() override { }
};

// Drops each event, so drawing the gallery records no analytics.
class SampleTracker final : public AnalyticsTracking
{
public:
    void track(const AnalyticsEventRepresentable&) override { }
};

// A local store whose wiping never ends, for the working picture.
class SampleContainer final : public PersistenceContainer
{
public:
    QCoro::Task<void> save() override { co_return; }
    QCoro::Task<void> destroy() override { co_await waitForever(); }
    QCoro::Task<std::optional<AppMetadata>> fetchAppMetadata() override { co_return std::nullopt; }
    // The owner goes into the returned metadata but is not stored: a later fetchAppMetadata()
    // still answers none.
    QCoro::Task<AppMetadata> saveAppMetadata(Account owner) override { co_return AppMetadata { owner }; }
};

// Both calls make a new SampleContainer. The class holds no data, so an existing store and an
// empty one look the same here.
class SampleContainerFactory final : public PersistenceContainerFactory
{
public:
    std::shared_ptr<PersistenceContainer> makeContainer() override
    {
        return std::make_shared<SampleContainer>();
    }
    std::shared_ptr<PersistenceContainer> makeEmptyContainer() override
    {
        return std::make_shared<SampleContainer>();
    }
};

// Keeps answering true, even in the mismatch pictures, and forgets reassignments. The two accounts
// shown there come from mismatch(), not from this state.
class SampleOwnership final : public StoreOwnershipState
{
public:
    bool isOwnedBySignedInAccount() const override { return true; }
    void storeWasReassigned(const Account&) override { }
};

// Has no state, so one instance can fill all five loadable places of the migration.
class SampleLoadable final : public Loadable
{
public:
    void load() override { }
};

// Everything the account view models stand on, owned by the picture's widget.
class SampleServices final : public QObject
{
public:
    // Members are built in the order they are declared, not in the order of this list. Each one
    // must therefore stay declared below what it is given: cache below cacheStorage, auth below
    // cache and tracker, migrate below persistence, loadable and ownership.
    SampleServices(const GalleryContext& context, QObject* parent)
        : QObject(parent)
        , cache(cacheStorage, context.clock)
        , auth(users, authRepository, network, cache, tracker, context.clock, context.timers, {})
        , viewManager(nullptr, context.timers)
        , migrate({ persistence, loadable, loadable, loadable, loadable, loadable, ownership })
    {
        // Runs once all members are built and before either view model is made, so the store is
        // asked for ahead of any migration.
        persistence.loadContainerIfNeeded();
    }

    SampleUserRepository users;
    SampleAuthRepository authRepository;
    SampleNetwork network;
    CacheStorageMemory cacheStorage;
    AppCache cache;
    SampleTracker tracker;
    AuthService auth;
    ViewManager viewManager;
    SampleContainerFactory containerFactory;
    // Initialised in place and so missing from the constructor's list; containerFactory has to
    // stay declared above it.
    PersistenceService persistence { containerFactory };
    SampleLoadable loadable;
    SampleOwnership ownership;
    MigrateAccountUseCase migrate;
    // Last, so they go before the services they use.
    std::unique_ptr<SignInViewModel> signIn;
    // A picture fills just one of the two pointers: signIn() the one above, mismatch() this one.
    // The other stays null.
    std::unique_ptr<AccountMismatchViewModel> mismatch;
};

// Goes to the existing account alone, when mismatch() is asked for long addresses, so the sheet is
// seen with one long and one short address.
const QString kLongEmail
    = QStringLiteral("maximiliana.fernandez-castellanos.de.la.pena@correo-ejemplo.example.com");

// The first three states are reached by filling in fields, or none at all; the last three need a
// sign-in to be started.
enum class SignInSample
{
    empty,
    invalidEmail,
    filled,
    failed,
    working,
    browser
};

// Drives a real view model into the wanted state through its public calls, then shows it. The
// services are a child of the returned widget, which has no parent yet: the caller takes it over.
QWidget* signIn(const GalleryContext& context, SignInSample sample)
{
    auto* holder = new QWidget;
    auto* services = new SampleServices(context, holder);
    services->signIn = std::make_unique<SignInViewModel>(services->auth, services->tracker);
    SignInViewModel* model = services->signIn.get();
    switch (sample) {
    case SignInSample::empty:
        break;
    case SignInSample::invalidEmail:
        // The address has an @ but no dot in its domain, and the password is left unset.
        model->setEmail(QStringLiteral("robin@example"));
        break;
    case SignInSample::filled:
        model->setEmail(QStringLiteral("robin@example.com"));
        model->setPassword(QStringLiteral("correct horse"));
        break;
    case SignInSample::failed:
        // holdSignIn is still false, so submit() meets the invalid-credentials error. The
        // password's text plays no part in that.
        model->setEmail(QStringLiteral("robin@example.com"));
        model->setPassword(QStringLiteral("wrong"));
        model->submit();
        break;
    case SignInSample::working:
        // Must come before submit(): the repository reads the flag as the sign-in runs, and would
        // refuse it otherwise.
        services->authRepository.holdSignIn = true;
        model->setEmail(QStringLiteral("robin@example.com"));
        model->setPassword(QStringLiteral("correct horse"));
        model->submit();
        break;
    case SignInSample::browser:
        // Needs neither fields nor the flag, since the sample's OAuth call waits in any case.
        model->startAppleSignIn();
        break;
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // Built after the model was driven, so the view starts from the model's present state. The
    // layout gives the sheet its parent.
    layout->addWidget(new PopupSheet(new SignInView(*model)));
    return holder;
}

// Each sample gets its own services, so the flag that holds one sign-in open does not reach its
// neighbours in the row.
QWidget* signInRow(const GalleryContext& context, std::initializer_list<SignInSample> samples)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    for (SignInSample sample : samples)
        row->addWidget(signIn(context, sample));
    return row;
}

QWidget* mismatch(const GalleryContext& context, bool working, bool longEmails)
{
    auto* holder = new QWidget;
    auto* services = new SampleServices(context, holder);
    // Fixed ids and names keep the picture the same from run to run; the two ids differ, as the
    // screen is about two distinct accounts.
    const Account existing { QUuid::fromString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001")),
        QStringLiteral("robin"), longEmails ? kLongEmail : QStringLiteral("robin@example.com"), QString() };
    const Account signedIn { QUuid::fromString(QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002")),
        QStringLiteral("sam"), QStringLiteral("sam.work@example.org"), QString() };
    services->mismatch = std::make_unique<AccountMismatchViewModel>(
        existing, signedIn, services->migrate, services->auth, services->viewManager);
    AccountMismatchViewModel* model = services->mismatch.get();
    // Choosing the new account sets off the migration, which is held in the sample store's
    // destroy(), so the model stays at work while the picture is taken.
    if (working)
        model->chooseNewAccount();
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(new AccountMismatchView(*model)));
    return holder;
}

// Registers the same builder twice, so one name gives two pictures: "account-mismatch" with no
// language set, and "account-mismatch-es" in Latin American Spanish.
void addAccountEntry(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build)
{
    registry.add({ name, size, build, std::nullopt });
    registry.add({ name + QStringLiteral("-es"), size, build, AppLanguage::esLatin });
}

} // namespace

// Adds eight entries: three names doubled by addAccountEntry() and two single ones. Nothing is
// built here; the lambdas capture nothing and get their context when called. The empty braces are
// a default QSize, which Qt counts as not valid, so no size is fixed.
void registerAccountGallery(GalleryRegistry& registry)
{
    addAccountEntry(registry, QStringLiteral("account-sign-in"), {}, [](const GalleryContext& context) {
        return signInRow(context, { SignInSample::empty, SignInSample::invalidEmail, SignInSample::filled });
    });
    addAccountEntry(
        registry, QStringLiteral("account-sign-in-states"), {}, [](const GalleryContext& context) {
            return signInRow(context, { SignInSample::failed, SignInSample::working, SignInSample::browser });
        });
    addAccountEntry(registry, QStringLiteral("account-mismatch"), {},
        [](const GalleryContext& context) { return mismatch(context, false, false); });
    // Goes straight to the registry, like the next entry, so it has no Spanish twin.
    registry.add({ QStringLiteral("account-mismatch-working"), {},
        [](const GalleryContext& context) { return mismatch(context, true, false); }, std::nullopt });
    registry.add({ QStringLiteral("account-mismatch-long"), {},
        [](const GalleryContext& context) { return mismatch(context, false, true); }, std::nullopt });
}

} // namespace tarnwick
