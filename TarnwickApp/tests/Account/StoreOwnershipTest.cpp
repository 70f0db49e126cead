#include "TarnwickApp/Account/StoreOwnership.h"

#include "TarnwickApp/tests/Account/AccountHarness.h"
#include "TarnwickAuth/PersistenceService.h"

#include <QSignalSpy>

using namespace tarnwick;
using namespace tarnwick::accounttest;
using tarnwick::test::run;

namespace {

// A store in memory holding only the owner record.
class MemoryContainer final : public PersistenceContainer
{
public:
    QCoro::Task<void> save() override { co_return; }
    QCoro::Task<void> destroy() override
    {
        metadata.reset();
        co_return;
    }
    QCoro::Task<std::optional<AppMetadata>> fetchAppMetadata() override
    {
        if (failReads)
            throw std::runtime_error("store unreadable");
        co_return std::optional<AppMetadata>(metadata);
    }
    QCoro::Task<AppMetadata> saveAppMetadata(Account owner) override
    {
        metadata
            = AppMetadata { Account { owner.id, QString(), owner.email, QStringLiteral("avatar1.png") } };
        co_return AppMetadata(*metadata);
    }
    std::optional<AppMetadata> metadata;
    bool failReads = false;
};

class OneContainerFactory final : public PersistenceContainerFactory
{
public:
    std::shared_ptr<MemoryContainer> container = std::make_shared<MemoryContainer>();
    std::shared_ptr<PersistenceContainer> makeContainer() override { return container; }
    std::shared_ptr<PersistenceContainer> makeEmptyContainer() override
    {
        return std::make_shared<MemoryContainer>();
    }
};

class StoreOwnershipTest : public AuthHarness
{
protected:
    StoreOwnershipTest()
        : AuthHarness()
    {
        persistence.loadContainerIfNeeded();
        // The ownership observer comes first, so later observers see its verdict.
        QObject::connect(&ownership, &StoreOwnership::mismatchFound,
            [this](const Account& existing, const Account& incoming) {
                prompts << existing.email + QStringLiteral(" -> ") + incoming.username;
            });
        QObject::connect(
            &ownership, &StoreOwnership::errorLogged, [this](const std::exception_ptr&) { ++loggedErrors; });
    }

    void signInFresh(const QUuid& id)
    {
        // Observers are told in the order added; the harness's logging observer is first here, so
        // build a service order of our own: ownership, then the probe.
        run(service->authStateDidChange(id));
    }

    std::shared_ptr<OneContainerFactory> factory = std::make_shared<OneContainerFactory>();
    PersistenceService persistence { *factory };
    ValidateUserUseCase useCase { persistence };
    StoreOwnership ownership { *service,
        [this](Account account) { return useCase.validateStoreOwner(std::move(account)); } };
    QStringList prompts;
    int loggedErrors = 0;
};

// Tells whether the store counted as owned when it was told of the sign-in.
class OwnershipProbe final : public AuthStateObserver
{
public:
    explicit OwnershipProbe(const StoreOwnership& ownership)
        : m_ownership(ownership)
    { }
    QCoro::Task<> didSignIn(QUuid) override
    {
        ownedWhenTold = m_ownership.isOwnedBySignedInAccount();
        co_return;
    }
    QCoro::Task<> didSignOut() override { co_return; }
    std::optional<bool> ownedWhenTold;

private:
    const StoreOwnership& m_ownership;
};

} // namespace

TEST_F(StoreOwnershipTest, AStoreWithoutOwnerIsClaimedBeforeLaterObserversHear)
{
    AuthService& s = *service;
    s.addObserver(ownership);
    OwnershipProbe probe(ownership);
    s.addObserver(probe);
    run(s.authStateDidChange(alice));
    EXPECT_EQ(ownership.status(), StoreOwnership::Status::owner(alice));
    EXPECT_EQ(probe.ownedWhenTold, std::optional<bool>(true));
    ASSERT_TRUE(factory->container->metadata && factory->container->metadata->account);
    EXPECT_EQ(factory->container->metadata->account->email, u"alice@example.com");

    // The same owner with a changed address: still the owner; the record keeps the old address.
    run(s.signOutLocally());
    EXPECT_EQ(ownership.status(), StoreOwnership::Status::unchecked());
    users.profiles[alice].email = QStringLiteral("new@example.com");
    run(s.authStateDidChange(alice));
    EXPECT_TRUE(ownership.isOwnedBySignedInAccount());
    EXPECT_EQ(factory->container->metadata->account->email, u"alice@example.com");
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(StoreOwnershipTest, AnotherAccountRaisesTheMismatchOnceThenEachChoice)
{
    service->addObserver(ownership);
    run(service->authStateDidChange(alice));
    run(service->signOutLocally());

    run(service->authStateDidChange(bob));
    EXPECT_EQ(ownership.status().kind, StoreOwnership::Status::Kind::anotherAccounts);
    EXPECT_FALSE(ownership.isOwnedBySignedInAccount());
    run(service->authStateDidChange(bob)); // re-authentication: no second prompt
    EXPECT_EQ(prompts, QStringList { QStringLiteral("alice@example.com -> Bob") });

    // "Use the new account": the store is wiped for Bob and is his at once.
    run(persistence.destroyStore(*service->account()));
    ownership.storeWasReassigned(*service->account());
    EXPECT_TRUE(ownership.isOwnedBySignedInAccount());
    EXPECT_EQ(factory->container->metadata->account->id, bob);
    run(service->authStateDidChange(bob));
    EXPECT_TRUE(ownership.isOwnedBySignedInAccount());

    // "Keep the old account": Bob signs out; the status clears and the next mismatch prompts again.
    factory->container->metadata = AppMetadata { accountOf(alice, QStringLiteral("Alice")) };
    run(service->signOut());
    EXPECT_EQ(ownership.status(), StoreOwnership::Status::unchecked());
    run(service->authStateDidChange(bob));
    EXPECT_EQ(prompts.size(), 2);
}

TEST_F(StoreOwnershipTest, AFailedValidationIsLoggedAndTheNextAuthenticationTriesAgain)
{
    service->addObserver(ownership);
    factory->container->failReads = true;
    run(service->authStateDidChange(alice));
    EXPECT_EQ(loggedErrors, 1);
    EXPECT_EQ(ownership.status(), StoreOwnership::Status::unchecked());
    factory->container->failReads = false;
    run(service->authStateDidChange(alice));
    EXPECT_TRUE(ownership.isOwnedBySignedInAccount());

    // Nobody signed in: an owner status does not count.
    run(service->signOutLocally());
    EXPECT_FALSE(ownership.isOwnedBySignedInAccount());
}

TEST_F(StoreOwnershipTest, OfTwoOverlappingChecksTheLaterOneDecides)
{
    Gate firstGate;
    int calls = 0;
    StoreOwnership racing(*service, [&](Account account) -> QCoro::Task<ValidateUserResult> {
        const int call = ++calls;
        if (call == 1)
            co_await qCoro(&firstGate, &Gate::opened);
        ValidateUserResult result = call == 1
            ? ValidateUserResult::accountMismatch(accountOf(bob, QStringLiteral("Bob")), account)
            : ValidateUserResult::authenticated(account);
        co_return result;
    });
    signInAs(alice);
    racing.didSignIn(alice); // held
    run(racing.didAuthenticate(alice)); // the later check answers first
    EXPECT_EQ(racing.status(), StoreOwnership::Status::owner(alice));
    firstGate.open();
    test::processEvents();
    EXPECT_EQ(racing.status(), StoreOwnership::Status::owner(alice));
}
