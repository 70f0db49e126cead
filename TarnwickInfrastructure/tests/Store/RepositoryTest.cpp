/*
 * Checks the repository base class and the persistence service together over a real store. A small
 * repository stages and saves session rows through whichever container the service has loaded,
 * while SQL triggers force chosen inserts to fail. The tests cover use before loading, a store
 * destroyed and recreated, and failed saves, after which the refused changes must be gone and
 * earlier data kept.
 */
#include "StoreTestSupport.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickInfrastructure/Store/SessionStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreRepository.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Lets the service work on a store factory through the interface it expects, by forwarding both
// calls. The wrapped factory is public so that tests can get the store's path and run SQL on the
// file directly.
class FactoryAdapter final : public PersistenceContainerFactory
{
public:
    explicit FactoryAdapter(QString directory)
        : factory(storeFactory(directory))
    { }
    std::shared_ptr<PersistenceContainer> makeContainer() override { return factory.makeContainer(); }
    std::shared_ptr<PersistenceContainer> makeEmptyContainer() override
    {
        return factory.makeEmptyContainer();
    }
    StoreContainerFactory factory;
};

// The smallest repository over the base: what the real ones do with their own entities.
class SessionRows final : public StoreRepository
{
public:
    using StoreRepository::StoreRepository;

    void put(const SessionStoreEntity& row)
    {
        context().upsert(row);
        save();
    }
    // Leaves the row pending in the context; unlike put, nothing is written until a later save.
    void stage(const SessionStoreEntity& row) { context().upsert(row); }
    std::vector<SessionStoreEntity> all() { return context().fetch<SessionStoreEntity>(); }
    void saveChanges() { save(); }
};

SessionStoreEntity session(const QString& name)
{
    return SessionStoreEntity { .groupName = name, .id = QUuid::createUuid() };
}

QStringList names(const std::vector<SessionStoreEntity>& rows)
{
    QStringList list;
    for (const auto& row : rows)
        list << row.groupName.value_or(QString());
    return list;
}

class RepositoryTest : public TempDirTest
{
protected:
    // The service is built on the factory and the repository on the service, so this order
    // matters. Destruction runs in reverse, with the repository going first.
    FactoryAdapter factory { path(QStringLiteral("store")) };
    PersistenceService service { factory };
    SessionRows repository { service };

    // The store refuses any session named "refused", as a full disk or a broken file would refuse a write.
    void installRefusal()
    {
        // ABORT makes the insert fail with the given message, which the test later looks for in
        // the underlying error. The Session table must already exist, so the store has to be
        // loaded before this runs.
        rawExec(factory.factory.storeURL(),
            QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON \"Session\" WHEN NEW.\"groupName\" = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
};

} // namespace

TEST_F(RepositoryTest, BeforeTheStoreIsLoadedEveryOperationFails)
{
    try {
        repository.all();
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::noContainerLoaded);
        EXPECT_TRUE(error.details().startsWith(QStringLiteral(
            "Store context requested before the persistence store was loaded (or another kind of "
            "container is active)")));
    }
    // Writing must fail in the same way as reading, with an error kind and not a crash on a
    // missing context.
    EXPECT_EQ(persistenceKind([&] { repository.put(session(QStringLiteral("a"))); }),
        PersistenceError::Kind::noContainerLoaded);
}

TEST_F(RepositoryTest, SaveWithoutChangesSucceeds)
{
    service.loadContainerIfNeeded();
    EXPECT_NO_THROW(repository.saveChanges());
}

TEST_F(RepositoryTest, FollowsTheContainerAfterTheStoreIsDestroyedAndLoadedAgain)
{
    service.loadContainerIfNeeded();
    repository.put(session(QStringLiteral("before")));
    const Account owner { QUuid::createUuid(), QString(), QStringLiteral("o@example.com"), QString() };

    // The same repository object is used afterwards without another load call, so it must not hold
    // on to the context of the destroyed store.
    test::run(service.destroyStore(owner));

    EXPECT_TRUE(repository.all().empty());
    repository.put(session(QStringLiteral("after")));
    EXPECT_EQ(names(repository.all()), QStringList { QStringLiteral("after") });
    // The new store belongs to the account given to destroyStore.
    EXPECT_EQ(test::run(service.fetchAppMetadata())->account->id, owner.id);
}

TEST_F(RepositoryTest, FailedSaveIsWrappedAndItsChangesNeverReachTheStoreLater)
{
    service.loadContainerIfNeeded();
    installRefusal();
    repository.put(session(QStringLiteral("kept")));

    // This row is acceptable on its own. Staged with a refused one, it must be dropped as well,
    // because a save succeeds or fails as a whole.
    repository.stage(session(QStringLiteral("part of the refused save")));
    repository.stage(session(QStringLiteral("refused")));
    try {
        repository.saveChanges();
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::saveFailed);
        EXPECT_TRUE(describeError(error.underlyingError()).contains(QStringLiteral("refused")));
    }

    // Saves once more through the same repository. If the refused changes were still pending, this
    // save would write them or fail again; only "kept" and "unrelated" may be there.
    repository.put(session(QStringLiteral("unrelated")));
    EXPECT_EQ(names(repository.all()), (QStringList { QStringLiteral("kept"), QStringLiteral("unrelated") }));
}

TEST_F(RepositoryTest, FailedOwnerSaveKeepsThePreviousOwner)
{
    service.loadContainerIfNeeded();
    const Account first { QUuid::createUuid(), QString(), QStringLiteral("first@example.com"), QString() };
    const Account second { QUuid::createUuid(), QString(), QStringLiteral("second@example.com"), QString() };
    test::run(service.saveAppMetadata(first));
    // Installed after the first owner is saved, since the trigger refuses every insert into the
    // table, whatever the account.
    rawExec(factory.factory.storeURL(),
        QStringLiteral("CREATE TRIGGER refuseOwner BEFORE INSERT ON \"AppMetadata\" "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));

    // The service lets the SqlError through here, unlike the repository's save, which wraps it in
    // a PersistenceError.
    EXPECT_THROW(test::run(service.saveAppMetadata(second)), SqlError);
    EXPECT_EQ(test::run(service.fetchAppMetadata())->account->id, first.id)
        << "the delete of the old owner is rolled back with the refused insert";
}
