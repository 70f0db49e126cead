/*
 * Tests how PersistenceService loads, announces, wipes and replaces its container, using a fake
 * factory and fake containers held in memory. Each service test starts with no container loaded
 * and a spy on containerChanged. Flags on the fakes make a chosen step fail, and the test then
 * looks at which container the service holds and who owns it. A wipe destroys the old store, drops
 * it, loads a new one and writes the new owner, in that order. One separate test covers building
 * an Account from store metadata.
 */
#include "TarnwickAuth/PersistenceService.h"

#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/ProfilePictureRules.h"
#include "TarnwickCore/CoreErrors.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarnwick;

namespace {

// A type of its own lets EXPECT_THROW tell a planned failure from the service's PersistenceError
// and from the logic_error of the factory's fallback.
struct ContainerError : std::runtime_error
{
    ContainerError()
        : std::runtime_error("container failed")
    { }
};

// Keeps the metadata in a member and fails on request. A planned failure is thrown before any
// state changes, so destroyed and metadata keep their earlier values.
class FakeContainer final : public PersistenceContainer
{
public:
    explicit FakeContainer(int number)
        : number(number)
    { }

    QCoro::Task<void> save() override { co_return; }
    QCoro::Task<void> destroy() override
    {
        if (failDestroy)
            throw ContainerError();
        destroyed = true;
        co_return;
    }
    // Returned as copies: QCoro moves from a non-const lvalue given to co_return.
    QCoro::Task<std::optional<AppMetadata>> fetchAppMetadata() override
    {
        co_return std::optional<AppMetadata>(metadata);
    }
    QCoro::Task<AppMetadata> saveAppMetadata(Account owner) override
    {
        if (failSave)
            throw ContainerError();
        metadata = AppMetadata { owner };
        co_return AppMetadata(*metadata);
    }
    std::optional<StoreWriteProblem> writeProblem() const override { return problem; }
    void setWriteProblemListener(std::function<void()> listener) override
    {
        problemListener = std::move(listener);
    }
    void setProblem(std::optional<StoreWriteProblem> value)
    {
        // Stored before the listener runs, so a listener that reads writeProblem sees the new
        // value.
        problem = value;
        // Calling an empty std::function throws bad_function_call, hence the check.
        if (problemListener)
            problemListener();
    }

    // The factory's call count when this container was made, starting at 1, or 0 for the empty
    // container.
    int number;
    std::optional<StoreWriteProblem> problem;
    std::function<void()> problemListener;
    bool destroyed = false;
    bool failDestroy = false;
    bool failSave = false;
    std::optional<AppMetadata> metadata;
};

// Keeps a shared pointer to each container it makes, so a test can still inspect one after the
// service has let go of it.
class FakeFactory final : public PersistenceContainerFactory
{
public:
    std::shared_ptr<PersistenceContainer> makeContainer() override
    {
        // Counted before the failure check, so failed attempts count too: after one success and
        // one failure, calls is 2 while made has one entry.
        ++calls;
        if (failNext)
            throw ContainerError();
        auto container = std::make_shared<FakeContainer>(calls);
        if (failSaveInNext)
            container->failSave = true;
        made.push_back(container);
        return container;
    }
    std::shared_ptr<PersistenceContainer> makeEmptyContainer() override
    {
        // Not a ContainerError, so a test can tell whether the service reports the failed reload
        // or this later failure.
        if (failEmpty)
            throw std::logic_error("no memory store either");
        empty = std::make_shared<FakeContainer>(0);
        return empty;
    }

    int calls = 0;
    bool failNext = false;
    bool failEmpty = false;
    std::shared_ptr<FakeContainer> empty;
    bool failSaveInNext = false;
    std::vector<std::shared_ptr<FakeContainer>> made;
};

// The id is new in each run, so tests compare with this object and not with a fixed text.
const Account owner { QUuid::createUuid(), QStringLiteral("ana"), QStringLiteral("ana@example.com"),
    QStringLiteral("a.png") };

class PersistenceServiceTest : public ::testing::Test
{
protected:
    // The order of these members matters: the service is built with the factory and the spy with
    // the service. They are destroyed in reverse, so each outlives its user.
    FakeFactory factory;
    PersistenceService service { factory };
    QSignalSpy changes { &service, &PersistenceService::containerChanged };

    // The cast is unchecked and holds because the factory makes only FakeContainer objects. It
    // gives null when the service has no container.
    FakeContainer* current() const { return static_cast<FakeContainer*>(service.container().get()); }
};

// Passes only if the call throws noContainerLoaded with details that begin with the context and a
// colon. A normal return reaches FAIL, and an exception of another type leaves the helper
// uncaught, which also fails the test.
void expectNoContainer(const std::function<void()>& call, const QString& context)
{
    try {
        call();
        FAIL() << "expected noContainerLoaded";
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::noContainerLoaded);
        EXPECT_TRUE(error.details().startsWith(context + u':')) << error.details().toStdString();
    }
}

} // namespace

TEST(AccountTest, FromStoreMetadataNeedsIdAndEmail)
{
    const QUuid id = QUuid::createUuid();
    const QString avatar = ProfilePictureRules::defaultAvatarPath();
    EXPECT_EQ(avatar, QStringLiteral("default/mood/lock-blue-content.png"));

    // The username comes out empty, as only id, email and avatar are passed in.
    EXPECT_EQ(Account::fromStoreMetadata(id, QStringLiteral("a@b.c"), avatar),
        (Account { id, QString(), QStringLiteral("a@b.c"), avatar }));
    EXPECT_FALSE(Account::fromStoreMetadata(std::nullopt, QStringLiteral("a@b.c"), avatar));
    EXPECT_FALSE(Account::fromStoreMetadata(id, std::nullopt, avatar));
}

TEST_F(PersistenceServiceTest, LoadsOnceAndAnnouncesTheContainer)
{
    EXPECT_EQ(service.container(), nullptr);
    service.loadContainerIfNeeded();
    service.loadContainerIfNeeded();
    // Two loads lead to one factory request and one signal, because the second finds a container
    // in place.
    EXPECT_EQ(factory.calls, 1);
    EXPECT_EQ(service.container(), factory.made.front());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(PersistenceServiceTest, FactoryFailureStoresNothing)
{
    factory.failNext = true;
    EXPECT_THROW(service.loadContainerIfNeeded(), ContainerError);
    EXPECT_EQ(service.container(), nullptr);
    // The service held nothing before and holds nothing after, so no change is announced.
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PersistenceServiceTest, WithoutContainerEveryStoreOperationFailsWithItsContext)
{
    expectNoContainer(
        [&] { test::run(service.fetchAppMetadata()); }, QStringLiteral("Cannot fetch app metadata"));
    expectNoContainer(
        [&] { test::run(service.saveAppMetadata(owner)); }, QStringLiteral("Cannot create app metadata"));
    expectNoContainer(
        [&] { test::run(service.destroyStore(owner)); }, QStringLiteral("Cannot destroy persistence store"));
    // None of the three operations loads a container on its own; that stays a separate step for
    // the caller.
    EXPECT_EQ(factory.calls, 0);
}

TEST_F(PersistenceServiceTest, ReadsAndWritesTheOwnerThroughTheContainer)
{
    service.loadContainerIfNeeded();
    // A loaded store without an owner gives nullopt, unlike a missing container, which throws.
    EXPECT_EQ(test::run(service.fetchAppMetadata()), std::nullopt);
    test::run(service.saveAppMetadata(owner));
    EXPECT_EQ(test::run(service.fetchAppMetadata()), AppMetadata { owner });
}

TEST_F(PersistenceServiceTest, DestroyStoreStartsAFreshStoreOwnedByTheNewAccount)
{
    service.loadContainerIfNeeded();
    const auto old = factory.made.front();
    // Forgets the signal of the first load, so the count below covers destroyStore alone.
    changes.clear();

    test::run(service.destroyStore(owner));

    EXPECT_TRUE(old->destroyed);
    ASSERT_EQ(factory.made.size(), 2u);
    EXPECT_EQ(service.container(), factory.made.back());
    EXPECT_EQ(current()->metadata, AppMetadata { owner });
    EXPECT_EQ(changes.count(), 2); // dropped, then the new one
}

// Makes the steps fail one after another: destroying the old store, making the new one, writing
// its owner. Each part goes on from the state the previous one left, so their order can't be
// changed freely.
TEST_F(PersistenceServiceTest, DestroyStoreStopsAtTheFirstFailingStep)
{
    service.loadContainerIfNeeded();
    const auto old = factory.made.front();

    old->failDestroy = true;
    EXPECT_THROW(test::run(service.destroyStore(owner)), ContainerError);
    EXPECT_EQ(service.container(), old) << "a failed destroy keeps the old container";

    old->failDestroy = false;
    factory.failNext = true;
    EXPECT_THROW(test::run(service.destroyStore(owner)), ContainerError) << "the reload's error is reported";
    ASSERT_NE(factory.empty, nullptr);
    EXPECT_EQ(service.container(), factory.empty) << "a failed reload leaves a usable empty store";
    EXPECT_EQ(current()->metadata, AppMetadata { owner }) << "owned by the new account";

    factory.failNext = false;
    factory.failSaveInNext = true;
    service.loadContainerIfNeeded();
    factory.failSaveInNext = true;
    EXPECT_THROW(test::run(service.destroyStore(owner)), ContainerError);
    ASSERT_NE(service.container(), nullptr) << "a failed owner write keeps the fresh store";
    // The fake throws before it assigns metadata, so the fresh store has no owner.
    EXPECT_EQ(current()->metadata, std::nullopt);
}

TEST_F(PersistenceServiceTest, AReloadWithNoStoreInMemoryEitherReportsTheReloadsError)
{
    service.loadContainerIfNeeded();
    factory.failNext = true;
    factory.failEmpty = true;
    // The reload throws ContainerError and the fallback logic_error; the first is the one that
    // must reach the caller.
    EXPECT_THROW(test::run(service.destroyStore(owner)), ContainerError);
    EXPECT_EQ(service.container(), nullptr);
}

TEST_F(PersistenceServiceTest, TheWriteProblemFollowsTheCurrentContainerOnly)
{
    QSignalSpy problems(&service, &PersistenceService::writeProblemChanged);
    EXPECT_EQ(service.writeProblem(), std::nullopt);
    service.loadContainerIfNeeded();
    const std::shared_ptr<FakeContainer> first = factory.made.front();
    first->setProblem(StoreWriteProblem::diskFull);
    EXPECT_EQ(service.writeProblem(), StoreWriteProblem::diskFull);
    const qsizetype beforeWipe = problems.count();
    // A lower bound leaves room for extra signals, and later checks compare with the counted value
    // instead of a fixed number.
    EXPECT_GE(beforeWipe, 2);

    test::run(service.destroyStore(owner));
    EXPECT_EQ(service.writeProblem(), std::nullopt) << "the new store inherited the old one's problem";
    // The wipe must itself announce that the problem is gone, or a listener would go on showing
    // it.
    EXPECT_GT(problems.count(), beforeWipe);

    // The wiped store may live on in an operation; it no longer speaks for the store.
    const qsizetype afterWipe = problems.count();
    first->setProblem(StoreWriteProblem::readOnly);
    EXPECT_EQ(problems.count(), afterWipe);
    EXPECT_EQ(service.writeProblem(), std::nullopt);
}
