/*
 * Drives the berry service through loading, picking, visitors, settings and ripening, and checks
 * both its state and what reaches the store. The harness gives it a repository that records saves
 * and set-aside documents and can be told to fail, along with a clock, settings and a chosen roll.
 * A test either puts a row in the repository and calls load(), or installs a ready state and acts
 * on it; rebuild() shows what outlasts the service object. The load tests share one rule: a stored
 * document that could not be read is not overwritten before a copy is set aside.
 */
#include "GardenHarness.h"
#include "TarnwickApp/Garden/BerrySettings.h"
#include "TarnwickApp/Garden/BushModel.h"
#include "TarnwickCore/CoreErrors.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace test;

// Builds a bush that already has a seed, so loading it gives no reason to seed and save again. The
// spot test further down asks for the shape of seed 42 by number and has to change along with it.
// The picked blueberries exist to reach a stage: 4 of them are one short of stage 2, and 40 give
// six places.
BerryBushState seededWith(QList<Berry> ripe, int pickedCount = 0)
{
    BerryBushState state;
    state.startedAt = utc(2027, 1, 1);
    state.seed = 42;
    state.ripe = std::move(ripe);
    for (int i = 0; i < pickedCount; ++i)
        state.picked.append(makeBerry(QStringLiteral("blueberry"), 1, 0, utc(2027, 1, 2)));
    return state;
}

TEST(BerryServiceLoad, AnEmptyStoreSeedsAndSavesANewBush)
{
    BerryHarness h;
    h.service->load();
    EXPECT_EQ(h.service->state().startedAt, h.clock.now());
    EXPECT_GE(h.service->state().seed, 1);
    ASSERT_EQ(h.repository.saves.size(), 1);

    // Copied, so it stays valid after the service is rebuilt.
    const BerryBushState first = h.service->state();
    h.rebuild();
    // Cleared so that the check below sees only what the second load writes.
    h.repository.saves.clear();
    h.service->load();
    EXPECT_EQ(h.service->state(), first);
    EXPECT_TRUE(h.repository.saves.isEmpty());
}

TEST(BerryServiceLoad, ARowWithoutItsDocumentIsReportedAndReplaced)
{
    BerryHarness h;
    // The row exists but has no document. There is nothing to set aside, so a new bush is saved in
    // its place, and the loss is reported.
    h.repository.row = BerryBushStoreEntity { QUuid::createUuid(), std::nullopt, utc(2027, 1, 1) };
    h.service->load();
    EXPECT_FALSE(h.sink->errorReports().empty());
    EXPECT_EQ(h.repository.saves.size(), 1);
    EXPECT_GE(h.service->state().seed, 1);
}

TEST(BerryServiceLoad, OneUnreadableBerryKeepsTheOthersAndTheDocumentIsSetAside)
{
    BerryHarness h;
    const Berry good = makeBerry(QStringLiteral("raspberry"));
    BerryBushState state = seededWith({ good });
    QByteArray document = state.toJson();
    // Puts a damaged entry before the good one. This relies on toJson() writing no space after the
    // colon; otherwise nothing would be replaced and the document would stay readable.
    document.replace("\"ripe\":[", "\"ripe\":[{\"kind\":\"broken\"},");
    h.repository.row = BerryBushStoreEntity { QUuid::createUuid(), document, utc(2027, 1, 1) };
    h.service->load();
    EXPECT_EQ(h.service->state().ripe, QList<Berry> { good });
    ASSERT_EQ(h.repository.setAsideDocuments.size(), 1);
    // The copy must be the stored bytes as they were, broken entry included, not the state rebuilt
    // from them.
    EXPECT_EQ(h.repository.setAsideDocuments.first(), document);
    EXPECT_TRUE(h.service->setAsideDocument().has_value());
    EXPECT_TRUE(h.repository.saves.isEmpty()); // seeded already: nothing to write
}

TEST(BerryServiceLoad, AnUnreadableDocumentIsKeptAsideBeforeASeededBushReplacesIt)
{
    BerryHarness h;
    h.repository.row = BerryBushStoreEntity { QUuid::createUuid(), QByteArray("not json"), utc(2027, 1, 1) };
    h.service->load();
    EXPECT_EQ(h.repository.setAsideDocuments, QByteArrayList { "not json" });
    EXPECT_EQ(h.repository.saves.size(), 1);

    BerryHarness held;
    held.repository.row
        = BerryBushStoreEntity { QUuid::createUuid(), QByteArray("not json"), utc(2027, 1, 1) };
    // If the copy cannot be kept, the row is the last trace of the old bush. The new one must then
    // stay in memory only, and the stored bytes remain as they were.
    held.repository.failSetAside = true;
    held.service->load();
    EXPECT_TRUE(held.repository.saves.isEmpty());
    EXPECT_EQ(held.repository.row->stateJSON, QByteArray("not json"));
}

TEST(BerryServiceLoad, ABushSeededAfterAFailedFetchIsNotSaved)
{
    BerryHarness h;
    h.repository.row = BerryBushStoreEntity { QUuid::createUuid(), seededWith({}).toJson(), utc(2027, 1, 1) };
    // Copied out of the row first, so the comparison would notice a load that overwrites it.
    const QByteArray stored = *h.repository.row->stateJSON;
    h.repository.failFetch = true;
    h.service->load();
    EXPECT_GE(h.service->state().seed, 1);
    EXPECT_TRUE(h.repository.saves.isEmpty());
    EXPECT_EQ(h.repository.row->stateJSON, stored);
    EXPECT_FALSE(h.sink->errorReports().empty());

    h.repository.failFetch = false;
    h.service->load();
    EXPECT_EQ(h.service->state().seed, 42);
}

TEST(BerryServicePick, PicksStagesAndRenumbersSpots)
{
    BerryHarness h;
    // The spots 4, 7 and 9 have gaps, which makes the renumbering after a pick visible.
    const Berry a = makeBerry(QStringLiteral("golden"), 1, 4);
    const Berry b = makeBerry(QStringLiteral("blueberry"), 1, 7);
    const Berry c = makeBerry(QStringLiteral("golden"), 1, 9);
    h.install(seededWith({ a, b, c }, 4));

    // An unknown id picks nothing and writes nothing.
    EXPECT_FALSE(h.service->pick(QUuid::createUuid()).has_value());
    EXPECT_TRUE(h.repository.saves.isEmpty());

    QSignalSpy changed(h.service.get(), &BerryService::stateChanged);
    const std::optional<BerryPick> fifth = h.service->pick(a.id);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(changed.count(), 1);
    // Four picks are stage 1 and the fifth reaches stage 2. It is also the first golden one, as
    // the earlier four were blueberries.
    EXPECT_EQ(fifth->stageBefore, 1);
    EXPECT_EQ(fifth->stageAfter, 2);
    EXPECT_TRUE(fifth->firstOfKind);
    EXPECT_EQ(fifth->berry.pickedAt, h.clock.now());
    // The remaining berries close up in list order: spots 7 and 9 become 0 and 1.
    EXPECT_EQ(h.service->state().ripe.at(0).spot, 0);
    EXPECT_EQ(h.service->state().ripe.at(1).spot, 1);
    EXPECT_EQ(h.repository.storedState(), h.service->state());

    const std::optional<BerryPick> sixth = h.service->pick(c.id);
    EXPECT_EQ(sixth->stageBefore, 2);
    EXPECT_EQ(sixth->stageAfter, 2);
    EXPECT_FALSE(sixth->firstOfKind);
    EXPECT_EQ(h.service->state().ripe.at(0).spot, 0);
}

TEST(BerryServiceVisitorsAndPreferences, MoveInOnceAndWriteSoundsOn)
{
    BerryHarness h;
    BerryBushState state = seededWith({});
    state.picked = { makeBerry(QStringLiteral("prism"), 3) };
    h.install(state);
    // With the bees still out, asking for the ladybird changes nothing in the store. The bees are
    // then asked for twice, but only the first call saves.
    h.service->moveIn(BerryVisitor::ladybird);
    EXPECT_TRUE(h.repository.saves.isEmpty());
    h.service->moveIn(BerryVisitor::bees);
    h.service->moveIn(BerryVisitor::bees);
    EXPECT_EQ(h.repository.saves.size(), 1);
    EXPECT_EQ(h.service->state().movedInAt(BerryVisitor::bees), h.clock.now());

    EXPECT_TRUE(h.service->soundsOn());
    // A stored value that is not a yes or no counts as not set, so sounds stay on. The service is
    // rebuilt because it is the new object that has to cope with the value.
    h.settings->setValue(QStringLiteral("berries.soundsOn"), QStringLiteral("loud"));
    h.rebuild();
    EXPECT_TRUE(h.service->soundsOn());
    QSignalSpy sounds(h.service.get(), &BerryService::soundsOnChanged);
    h.service->setSoundsOn(false);
    // With the key gone the setting would read as on again. Finding it off afterwards proves that
    // the second call wrote it, although it emitted no signal.
    h.settings->remove(QStringLiteral("berries.soundsOn"));
    h.service->setSoundsOn(false); // unchanged, still written
    EXPECT_EQ(sounds.count(), 1);
    EXPECT_FALSE(h.settings->get(BerrySettings::soundsOn));
    h.rebuild();
    EXPECT_FALSE(h.service->soundsOn());
    EXPECT_FALSE(h.service->showsAllVisitors());
}

// The goal and the actual length are the same here, so `minutes` moves both. The fresh id matters
// because a session ripens at most one berry, and a repeated id would be refused.
LockSession finishedSession(
    const QDateTime& start, int minutes, LockSession::Outcome outcome, bool discarded = false)
{
    LockSession session;
    session.id = QUuid::createUuid();
    session.startTime = start;
    session.goalMinutes = minutes;
    session.endTime = start.addSecs(qint64(minutes) * 60);
    session.outcome = outcome;
    session.isDiscarded = discarded;
    return session;
}

TEST(BerryRipening, TheRuleAsATable)
{
    using O = LockSession::Outcome;
    struct Case
    {
        const char* name;
        int minutes;
        O outcome;
        bool discarded;
        bool ripens;
    };
    // Thirty minutes is the lowest length that counts. Unlocking still ripens a berry, while
    // ending early or by emergency does not, and a discarded session is refused even when
    // completed.
    const Case cases[] = {
        { "29 minutes", 29, O::completed, false, false },
        { "30 minutes", 30, O::completed, false, true },
        { "unlocked", 45, O::unlocked, false, true },
        { "ended early", 45, O::endedEarly, false, false },
        { "emergency exit", 45, O::emergency, false, false },
        { "discarded", 45, O::completed, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case keeps berries from earlier cases out of the places and the
        // daily limit.
        BerryHarness h;
        h.install(seededWith({}, 40)); // a berry bush: six places
        h.roll = 0.9475; // the seasonal slot: winter's kind in January
        const std::optional<Berry> berry
            = h.service->ripen(finishedSession(utc(2027, 1, 15, 9), c.minutes, c.outcome, c.discarded));
        EXPECT_EQ(berry.has_value(), c.ripens);
        if (berry) {
            EXPECT_EQ(berry->kindRaw, QStringLiteral("frost"));
            EXPECT_EQ(h.service->state().ripe, QList<Berry> { *berry });
            EXPECT_EQ(h.repository.storedState()->ripe, QList<Berry> { *berry });
            EXPECT_FALSE(berry->pickedAt.has_value());
            EXPECT_EQ(berry->ripenedAt, h.clock.now());
        }
    }
}

TEST(BerryRipening, AtMostThreeADayOnFreeSpotsOfAnUnfilledBush)
{
    BerryHarness h;
    h.install(seededWith({}, 40));
    using O = LockSession::Outcome;
    // A set, so two berries sharing a spot would leave fewer than three entries.
    QSet<int> spots;
    for (int i = 0; i < 3; ++i) {
        const auto berry = h.service->ripen(finishedSession(utc(2027, 1, 15, 8 + i), 30, O::completed));
        ASSERT_TRUE(berry);
        spots.insert(berry->spot);
    }
    EXPECT_EQ(spots.size(), 3);
    // The places are limited by the stage, six at 40 picks, and by the spots the drawn bush really
    // has, whichever is smaller. Stage 4 and seed 42 are those of the installed bush.
    const int places = int(std::min<qsizetype>(6, BushModel::cached(4, 42).spots.size()));
    for (int spot : spots)
        EXPECT_LT(spot, places);
    // The fourth session of the same day is refused by the daily limit of three.
    EXPECT_FALSE(h.service->ripen(finishedSession(utc(2027, 1, 15, 15), 30, O::completed)));
    // The same session finishing twice ripens once.
    const LockSession nextDay = finishedSession(utc(2027, 1, 16, 8), 30, O::completed);
    // The limit goes by the day of the session: the test does not move the clock, yet the 16th
    // starts a new count. With only one berry ripened for that day, the limit is not what refuses
    // the repeat.
    EXPECT_TRUE(h.service->ripen(nextDay));
    EXPECT_FALSE(h.service->ripen(nextDay));

    BerryHarness full;
    full.install(seededWith({ makeBerry(QStringLiteral("blueberry"), 1, 0) }, 1)); // a sprout holds one
    // Long enough and the first of its day, so only the occupied single place can refuse it.
    EXPECT_FALSE(full.service->ripen(finishedSession(utc(2027, 1, 15, 9), 60, O::completed)));
}

} // namespace
} // namespace tarnwick
