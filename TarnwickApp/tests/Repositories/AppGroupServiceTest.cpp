/*
 * Runs the app group service against a real store in a temporary folder, with a hand-set clock and
 * recorded analytics. Groups reach the service in two ways: rows written beneath it, which it sees
 * at the next `load()`, and its own `save` and `remove`, which change list and store together and
 * emit signals. Every test therefore loads before it looks at a list. The later tests damage
 * single rows, leave a store unopened or corrupt a table, and check what the service lists,
 * records and leaves unwritten.
 */
#include "TarnwickApp/AppGroups/AppGroupService.h"

#include "RepositoryHarness.h"
#include "TarnwickApp/AppGroups/AppGroupError.h"
#include "TarnwickApp/AppGroups/AppGroupStoreRepository.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickInfrastructure/testing/DamagedStorePage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Each call makes a new id, so two groups with equal names are still different groups. The single
// app gives the group something to block, which a save through the service demands; `created`
// decides its place after a load.
AppGroup userGroup(const QString& name, const QDateTime& created)
{
    AppGroup g;
    g.id = QUuid::createUuid();
    g.name = name;
    g.blockType = AppGroupBlockingType::block;
    g.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    g.createdAt = created;
    g.updatedAt = created;
    return g;
}

// Keeps the order of the list, so comparisons made with it check the sorting as well as the
// content.
QStringList groupNames(const QList<AppGroup>& groups)
{
    QStringList list;
    for (const AppGroup& g : groups)
        list.append(g.name);
    return list;
}

// Runs `call` and hands back the kind of the `AppGroupError` it throws. Any other exception passes
// through and fails the test by itself.
AppGroupError::Kind refusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AppGroupError& error) {
        return error.kind();
    }
    // The function returns a value, so `FAIL()`, which returns nothing, can't be used here. The
    // recorded failure also keeps the fallback `invalid` below from passing for a real refusal.
    ADD_FAILURE() << "not refused";
    return AppGroupError::Kind::invalid;
}

class AppGroupServiceTest : public StoreTest
{
protected:
    // The base constructor has already opened the store, so `persistence`, `hub` and `clock` can
    // be dereferenced here. The service below refers to this repository and must stay declared
    // after it, so that it is destroyed first.
    std::unique_ptr<AppGroupStoreRepository> repository
        = std::make_unique<AppGroupStoreRepository>(*persistence, *hub, *clock);
    AppGroupService service { *repository, *hub, *clock };

    // Stores groups as if an earlier run had saved them.
    void stored(std::initializer_list<AppGroup> groups)
    {
        // Saving through the repository goes round the service, so its name rules, signals and
        // list are not involved until `load()`.
        for (const AppGroup& g : groups)
            repository->save(g);
    }

    const AppGroup& listed(const QString& name)
    {
        for (const AppGroup& g : service.allGroups()) {
            if (g.name == name)
                return g;
        }
        // A missing name ends the test with an exception, since there is no group to return a
        // reference to.
        throw std::runtime_error("not listed");
    }
};

} // namespace

TEST_F(AppGroupServiceTest, EmptyStoreGivesTheTwoPresetsStoredAndNoExceptionsGroup)
{
    service.load();

    const auto& essentials = PresetAppGroup::essentials();
    const auto& distractions = PresetAppGroup::distractions();
    // An assertion that stops the test, because the next lines index into the list.
    ASSERT_EQ(service.allGroups().size(), 2);
    EXPECT_EQ(service.allGroups()[0].id, essentials.id);
    EXPECT_EQ(service.allGroups()[0].name, essentials.name);
    EXPECT_EQ(service.allGroups()[0].blockType, essentials.blockType);
    EXPECT_EQ(service.allGroups()[1].id, distractions.id);
    for (const AppGroup& preset : service.allGroups()) {
        EXPECT_TRUE(preset.blocksWebsites);
        EXPECT_TRUE(preset.apps.isEmpty() && preset.websites.isEmpty());
        // The manual clock stands still unless a test moves it, so an exact comparison works.
        EXPECT_EQ(preset.createdAt, clock->now());
    }
    EXPECT_EQ(repository->fetchAll().size(), 2);
    EXPECT_FALSE(service.loadingError());

    // With no row stored, the service still answers with an empty group under the fixed id. Asking
    // for it must not create the row, as the `contains` check shows.
    const AppGroup exceptions = service.exceptionsGroup();
    EXPECT_EQ(exceptions.id, PresetAppGroup::exceptions().id);
    EXPECT_TRUE(exceptions.apps.isEmpty());
    EXPECT_FALSE(repository->contains(exceptions.id));

    // The spy starts after the first load, so it counts only what the second one emits.
    QSignalSpy changed(&service, &AppGroupService::allGroupsChanged);
    service.load();
    EXPECT_EQ(changed.count(), 0) << "an unchanged list is not announced";
    EXPECT_EQ(repository->fetchAll().size(), 2) << "presets are created once";
}

TEST_F(AppGroupServiceTest, PresetsComeFirstThenTheOthersByCreationTime)
{
    const AppGroup old = userGroup(QStringLiteral("Old"), storeAt(7, 0));
    AppGroup exceptions = AppGroup::emptyPreset(storeAt(8, 0));
    exceptions.apps = { { QStringLiteral("com.example.notes"), QStringLiteral("Notes") } };
    const AppGroup young = userGroup(QStringLiteral("Young"), storeAt(9, 0));
    // Stored out of order on purpose: the times are 9:00, 8:00 and 7:00, so a list in insertion
    // order would fail. The exceptions group lies between the other two to show that it is sorted
    // by time and not placed with the presets.
    stored({ young, exceptions, old });

    service.load();

    EXPECT_EQ(groupNames(service.allGroups()),
        (QStringList { PresetAppGroup::essentials().name, PresetAppGroup::distractions().name,
            QStringLiteral("Old"), exceptions.name, QStringLiteral("Young") }));
    // `groups()` is the same list without the exceptions group; `customGroups()` drops the two
    // presets as well.
    EXPECT_EQ(groupNames(service.groups()),
        (QStringList { PresetAppGroup::essentials().name, PresetAppGroup::distractions().name,
            QStringLiteral("Old"), QStringLiteral("Young") }));
    EXPECT_EQ(
        groupNames(service.customGroups()), (QStringList { QStringLiteral("Old"), QStringLiteral("Young") }));
    EXPECT_EQ(service.presetGroups().size(), 2);
    EXPECT_EQ(service.exceptionsGroup(), exceptions);
}

TEST_F(AppGroupServiceTest, DistractionsIsSelectableOnlyOnceItBlocksSomething)
{
    service.load();
    // Asks the service anew at each call, so the same lambda serves before and after the save.
    const auto selectableIds = [&] {
        QList<QUuid> ids;
        for (const AppGroup& g : service.selectableGroups())
            ids.append(g.id);
        return ids;
    };
    // Both presets are empty at this point, yet essentials is offered. Being empty hides only
    // distractions.
    EXPECT_EQ(selectableIds(), QList<QUuid> { PresetAppGroup::essentials().id });

    // Index 1 is distractions, because the presets come first in a fixed order. The copy is edited
    // and takes effect only through `save`.
    AppGroup distractions = service.allGroups()[1];
    distractions.apps = { { QStringLiteral("com.example.game"), QStringLiteral("Game") } };
    service.save(distractions);
    EXPECT_EQ(selectableIds(),
        (QList<QUuid> { PresetAppGroup::essentials().id, PresetAppGroup::distractions().id }));
}

// One group, `other`, is renamed step by step. Refused saves leave its stored version alone, so
// each step tests just the name set right before it.
TEST_F(AppGroupServiceTest, NameRules)
{
    service.load();
    const AppGroup work = userGroup(QStringLiteral("Work"), storeAt(8, 0));
    service.save(work);

    AppGroup other = userGroup(QStringLiteral("Other"), storeAt(9, 0));
    // Thirty characters is the longest name accepted; the same name with one more `x` is refused.
    const QString thirty(30, u'x');
    other.name = thirty;
    EXPECT_NO_THROW(service.save(other));
    other.name = thirty + u'x';
    EXPECT_EQ(refusal([&] { service.save(other); }), AppGroupError::Kind::invalid);
    // 29 letters, an `e` and a combining accent make 31 UTF-16 units but 30 visible characters.
    // Counting with `QString::size()` would refuse this name.
    other.name = QString(29, u'x') + QStringLiteral("e\u0301");
    EXPECT_NO_THROW(service.save(other)) << "a letter with a combining accent is one character";
    other.name = QString();
    EXPECT_EQ(refusal([&] { service.save(other); }), AppGroupError::Kind::invalid);

    // Names are compared without regard to case or leading spaces, and preset names count as taken
    // too.
    other.name = QStringLiteral("WORK");
    EXPECT_EQ(refusal([&] { service.save(other); }), AppGroupError::Kind::nameTaken);
    other.name = QStringLiteral("  work");
    EXPECT_EQ(refusal([&] { service.save(other); }), AppGroupError::Kind::nameTaken);
    other.name = PresetAppGroup::distractions().name.toLower();
    EXPECT_EQ(refusal([&] { service.save(other); }), AppGroupError::Kind::nameTaken);

    // Breaks two rules at once: the name belongs to another group, and nothing would be blocked.
    // The listed website doesn't help, because `blocksWebsites` is off.
    AppGroup nothingToBlock = other;
    nothingToBlock.name = QStringLiteral("Work");
    nothingToBlock.apps.clear();
    nothingToBlock.websites = { QStringLiteral("news.example") };
    nothingToBlock.blocksWebsites = false;
    EXPECT_EQ(refusal([&] { service.save(nothingToBlock); }), AppGroupError::Kind::invalid)
        << "invalid is checked before nameTaken";

    // The group is already stored under this name, so the check has to leave out the group's own
    // id.
    EXPECT_NO_THROW(service.save(listed(QStringLiteral("Work")))) << "an unchanged name is not taken";
    // This group has no apps and takes a name already in use, and is saved all the same: neither
    // rule applies to it.
    AppGroup exceptions = service.exceptionsGroup();
    exceptions.name = QStringLiteral("Work");
    EXPECT_NO_THROW(service.save(exceptions)) << "the always-allowed group's name is never tested";
}

TEST_F(AppGroupServiceTest, SaveKeepsThePlaceOfAnExistingGroupAndAppendsANewOne)
{
    stored({ userGroup(QStringLiteral("B"), storeAt(8, 0)), userGroup(QStringLiteral("C"), storeAt(9, 0)) });
    service.load();
    QSignalSpy changed(&service, &AppGroupService::allGroupsChanged);
    QList<std::pair<QString, bool>> saved;
    QObject::connect(&service, &AppGroupService::groupSaved, [&](const AppGroup& g, bool isNew) {
        saved.append({ g.name, isNew });
    });

    // A copy, so the rename reaches the service's list only through `save`.
    AppGroup b = listed(QStringLiteral("B"));
    b.name = QStringLiteral("B2");
    // Moves the clock from 10:00 to 12:00. The group itself carries 8:00 as `updatedAt`, so
    // finding 12:00 later shows that the service sets the time on saving.
    clock->set(storeAt(12, 0));
    service.save(b);
    // Created at 6:00, earlier than B and C, yet it is expected last: a save appends a new group
    // without sorting the list again.
    const AppGroup a = userGroup(QStringLiteral("A"), storeAt(6, 0));
    service.save(a);

    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(saved,
        (QList<std::pair<QString, bool>> { { QStringLiteral("B2"), false }, { QStringLiteral("A"), true } }));
    EXPECT_EQ(groupNames(service.customGroups()),
        (QStringList { QStringLiteral("B2"), QStringLiteral("C"), QStringLiteral("A") }));
    EXPECT_EQ(listed(QStringLiteral("B2")).updatedAt, storeAt(12, 0));
    EXPECT_EQ(repository->findEntity(b.id)->updatedAt, storeAt(12, 0));

    // Only a load sorts by creation time, so A (6:00) now moves ahead of B2 (8:00) and C (9:00).
    service.load();
    EXPECT_EQ(groupNames(service.customGroups()),
        (QStringList { QStringLiteral("A"), QStringLiteral("B2"), QStringLiteral("C") }));
}

TEST_F(AppGroupServiceTest, SavesAreReportedByKind)
{
    service.load();
    AppGroup exceptions = service.exceptionsGroup();
    exceptions.apps = { { QStringLiteral("com.example.notes"), QStringLiteral("Notes") } };
    // Each group is saved twice, because `feature_first_used` may follow only the first save of
    // its kind.
    service.save(exceptions);
    service.save(exceptions);
    AppGroup mine = userGroup(QStringLiteral("Mine"), storeAt(8, 0));
    mine.websites = { QStringLiteral("a.example"), QStringLiteral("b.example") };
    service.save(mine);
    service.save(mine);

    // The list starts with the first explicit save, so the presets written by `load()` are not
    // reported as saved groups.
    EXPECT_EQ(eventNames(),
        (QStringList { QStringLiteral("always_allowed_saved"), QStringLiteral("feature_first_used"),
            QStringLiteral("always_allowed_saved"), QStringLiteral("app_group_saved"),
            QStringLiteral("feature_first_used"), QStringLiteral("app_group_saved") }));
    // Indexes follow the order above: 1 and 4 are the first uses, 3 and 5 the two saves of the
    // custom group. The second save finds the id already stored, so `is_new` turns false.
    const auto envelopes = sink->envelopes();
    EXPECT_EQ(envelopes[1].parameters.value(QStringLiteral("feature")).text(),
        QStringLiteral("always_allowed_apps"));
    EXPECT_EQ(
        envelopes[4].parameters.value(QStringLiteral("feature")).text(), QStringLiteral("custom_app_group"));
    const auto& firstSave = envelopes[3].parameters;
    EXPECT_EQ(firstSave.value(QStringLiteral("is_new")), AnalyticsValue(true));
    EXPECT_EQ(firstSave.value(QStringLiteral("app_group_kind")).text(), QStringLiteral("custom"));
    EXPECT_EQ(firstSave.value(QStringLiteral("websites_count")), AnalyticsValue(2));
    EXPECT_EQ(envelopes[5].parameters.value(QStringLiteral("is_new")), AnalyticsValue(false));
}

TEST_F(AppGroupServiceTest, DeleteRemovesTheGroupOrFailsWithNothingChanged)
{
    const AppGroup gone = userGroup(QStringLiteral("Gone"), storeAt(8, 0));
    stored({ gone });
    service.load();
    // The signal carries the id of the removed group as its first argument.
    QSignalSpy removed(&service, &AppGroupService::groupRemoved);

    service.remove(gone);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().first().toUuid(), gone.id);
    EXPECT_EQ(service.customGroups().size(), 0);
    EXPECT_FALSE(repository->contains(gone.id));
    EXPECT_EQ(eventNames().last(), QStringLiteral("app_group_deleted"));

    // The exceptions group was never saved here, so it has no row to delete and the store refuses.
    // The list is copied first to show that the failure leaves it as it was.
    const QList<AppGroup> before = service.allGroups();
    try {
        service.remove(service.exceptionsGroup());
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::recordNotFound);
    }
    EXPECT_EQ(service.allGroups(), before);
    EXPECT_EQ(removed.count(), 1) << "a failed delete announces nothing";
}

TEST_F(AppGroupServiceTest, DamagedGroupsAreLeftOutAndNeverOverwritten)
{
    const AppGroup good = userGroup(QStringLiteral("Good"), storeAt(8, 0));
    stored({ good });
    // Broken values have to be put in as raw rows, because `save` converts a valid group and would
    // write readable JSON.
    AppGroupStoreEntity damagedUserGroup
        = AppGroupStoreRepository::toEntity(userGroup(QStringLiteral("Bad"), storeAt(9, 0)));
    damagedUserGroup.appsJSON = QByteArray("{broken");
    putRow(damagedUserGroup);
    AppGroupStoreEntity damagedEssentials
        = AppGroupStoreRepository::toEntity(userGroup(QStringLiteral("Mine"), storeAt(7, 0)));
    // Gives the unreadable row the id of a preset. If the service took the preset for absent and
    // created it, the user's row would be overwritten.
    damagedEssentials.id = PresetAppGroup::essentials().id;
    damagedEssentials.blockType = QStringLiteral("ALLOW");
    putRow(damagedEssentials);

    service.load();

    // Unreadable rows are left out and reported one by one; they don't make the whole load fail.
    EXPECT_FALSE(service.loadingError());
    EXPECT_EQ(groupNames(service.allGroups()),
        (QStringList { PresetAppGroup::distractions().name, QStringLiteral("Good") }));
    EXPECT_EQ(repository->findEntity(PresetAppGroup::essentials().id), damagedEssentials)
        << "a preset row that cannot be read is not replaced by an empty one";
    EXPECT_EQ(reportedErrors().size(), 2);
}

TEST_F(AppGroupServiceTest, FailedLoadKeepsTheListAndRecordsTheError)
{
    service.load();
    const QList<AppGroup> before = service.allGroups();
    StoreContainerFactory otherStore(QStringLiteral("Tarnwick_Mac"), QStringLiteral("tarnwick_mac_data"),
        path(QStringLiteral("other")), true, false);
    // Its container is not loaded before the first `load()`, which makes that read fail. The
    // separate folder keeps this store apart from the fixture's.
    PersistenceService unloaded(otherStore);
    AppGroupStoreRepository unloadedRepository(unloaded, *hub, *clock);
    AppGroupService failing(unloadedRepository, *hub, *clock);

    failing.load();
    ASSERT_TRUE(failing.loadingError());
    EXPECT_TRUE(failing.allGroups().isEmpty());

    // The same service recovers with the next good load.
    unloaded.loadContainerIfNeeded();
    // A good load clears the recorded error and creates the presets in the store that could not be
    // read before.
    failing.load();
    EXPECT_FALSE(failing.loadingError());
    EXPECT_EQ(failing.allGroups().size(), 2);
    EXPECT_EQ(service.allGroups(), before);
}

TEST_F(AppGroupServiceTest, DamagedStoreFailsTheLoadAndGetsNoPresetsWritten)
{
    const QString directory = path(QStringLiteral("damaged"));
    StoreContainerFactory damagedStore(
        QStringLiteral("Tarnwick_Mac"), QStringLiteral("tarnwick_mac_data"), directory, true, false);
    {
        // The inner scope closes the writer before the file is damaged, so no open connection
        // still works on it.
        PersistenceService writer(damagedStore);
        writer.loadContainerIfNeeded();
        StoreContext& store = std::dynamic_pointer_cast<StoreContainer>(writer.container())->viewContext();
        // Enough rows for the table to span many pages; no presets among them.
        for (int i = 0; i < 300; ++i)
            store.insert(AppGroupStoreRepository::toEntity(
                userGroup(QString::number(i) + QString(200, u'x'), storeAt(9, 0))));
        store.save();
    }
    ASSERT_TRUE(damageTablePage(damagedStore.storeURL(), QStringLiteral("AppGroup")));

    PersistenceService damaged(damagedStore);
    // Opening still succeeds; the damage is met only when the table is read.
    damaged.loadContainerIfNeeded();
    StoreConnection& connection
        = std::dynamic_pointer_cast<StoreContainer>(damaged.container())->viewContext().connection();
    // SQLite's `total_changes()` counts the rows this connection has inserted, updated or deleted
    // since it was opened. It has to be read before the load, and an equal number afterwards shows
    // that no preset was written.
    const QVariant changesBefore = connection.scalar(QStringLiteral("SELECT total_changes()"));
    AppGroupStoreRepository damagedRepository(damaged, *hub, *clock);
    AppGroupService failing(damagedRepository, *hub, *clock);

    failing.load();

    ASSERT_TRUE(failing.loadingError());
    try {
        // The error is kept as an exception pointer, so it must be thrown again to see its type
        // and kind.
        std::rethrow_exception(failing.loadingError());
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::unknown);
    } catch (...) {
        ADD_FAILURE() << "the store's error is a PersistenceError";
    }
    EXPECT_TRUE(failing.allGroups().isEmpty()) << "no part of a damaged list is shown as the whole";
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT total_changes()")), changesBefore)
        << "nothing is written into a store that failed a read";
}
