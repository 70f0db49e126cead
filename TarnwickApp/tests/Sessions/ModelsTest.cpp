/*
 * Checks the value types behind app groups and lock sessions: their derived properties, equality
 * and hashing, JSON reading, analytics labels and error texts. Most tests take a ready-made group
 * or a bare session, change one or a few fields, and compare the derived result before and after.
 * The models receive the current time as an argument, so elapsed time and goals are tested with
 * fixed times.
 */
#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/tests/Sessions/SessionHarness.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

// An allow list counts even when empty. A block list needs an app, or websites together with the
// switch; neither websites with the switch off nor the switch alone is enough.
TEST(AppGroupModel, WhatHasSomethingToBlock)
{
    struct Case
    {
        const char* label;
        AppGroupBlockingType type;
        bool hasApps;
        bool hasWebsites;
        bool switchOn;
        bool expected;
    };
    using T = AppGroupBlockingType;
    const Case cases[] = {
        { "empty allow list", T::allow, false, false, false, true },
        { "block list, websites but switch off", T::block, false, true, false, false },
        { "block list, websites and switch on", T::block, false, true, true, true },
        { "block list with an app", T::block, true, false, false, true },
        { "empty block list, switch on", T::block, false, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AppGroup group = blockGroup();
        group.blockType = c.type;
        // Flags can only remove entries, so the cases rely on blockGroup() supplying at least one
        // app and one website.
        if (!c.hasApps)
            group.apps.clear();
        if (!c.hasWebsites)
            group.websites.clear();
        group.blocksWebsites = c.switchOn;
        EXPECT_EQ(group.hasSomethingToBlock(), c.expected);
    }
}

TEST(AppGroupModel, PresetsAndAnalyticsKinds)
{
    AppGroup group = blockGroup();
    EXPECT_FALSE(group.isPreset());
    EXPECT_EQ(AppGroup::analyticsKind(group.id), QStringLiteral("custom"));
    // Replacing nothing but the ID turns the group into a preset, so its name and contents play no
    // part in that decision.
    group.id = PresetAppGroup::essentials().id;
    EXPECT_TRUE(group.isPreset());
    EXPECT_EQ(AppGroup::analyticsKind(group.id), QStringLiteral("essentials"));
    EXPECT_EQ(AppGroup::analyticsKind(PresetAppGroup::distractions().id), QStringLiteral("distractions"));

    // Despite the function's name, the group it returns is not a preset and is reported as custom.
    // It is an allow list without apps, with website blocking on.
    const AppGroup exceptions = AppGroup::emptyPreset(at(8, 0));
    EXPECT_FALSE(exceptions.isPreset());
    EXPECT_EQ(AppGroup::analyticsKind(exceptions.id), QStringLiteral("custom"));
    EXPECT_EQ(exceptions.blockType, AppGroupBlockingType::allow);
    EXPECT_TRUE(exceptions.blocksWebsites);
    EXPECT_TRUE(exceptions.apps.isEmpty());
}

TEST(AppGroupModel, EqualityIsOrderSensitiveAndCanonical)
{
    const AppGroup group = blockGroup();
    // The update time takes part in equality, so two groups with the same contents but different
    // timestamps differ.
    AppGroup later = group;
    later.updatedAt = group.updatedAt.addSecs(1);
    EXPECT_NE(group, later);

    AppGroup reordered = group;
    reordered.apps.append({ QStringLiteral("com.example.game"), QStringLiteral("Game") });
    AppGroup swapped = reordered;
    std::swap(swapped.apps[0], swapped.apps[1]);
    EXPECT_NE(reordered, swapped);

    EXPECT_NE((GroupApp { QStringLiteral("a.b"), QStringLiteral("One") }),
        (GroupApp { QStringLiteral("a.b"), QStringLiteral("Two") }));

    // The same visible name, once with a single accented character and once with a plain "e"
    // followed by a combining accent. They must compare equal, and the hashes must agree too, or
    // hashed containers would hold equal groups twice. Letter case still matters.
    AppGroup composed = group;
    composed.name = QStringLiteral("Caf\u00e9");
    AppGroup decomposed = group;
    decomposed.name = QStringLiteral("Cafe\u0301");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(qHash(composed), qHash(decomposed));
    AppGroup upper = group;
    upper.name = QStringLiteral("CAF\u00c9");
    EXPECT_NE(composed, upper);
}

// A missing key or an unknown block type throws instead of falling back to a default, and "Block"
// fails because the spelling must match exactly. Surplus keys such as "icon" are ignored.
TEST(AppGroupModel, JsonRoundTripAndStrictReading)
{
    const AppGroup group = blockGroup();
    EXPECT_EQ(AppGroup::fromJson(group.toJson()), group);

    QJsonObject noSwitch = group.toJson();
    noSwitch.remove(QStringLiteral("blocksWebsites"));
    EXPECT_THROW(AppGroup::fromJson(noSwitch), AppDecodingError);

    QJsonObject badType = group.toJson();
    badType.insert(QStringLiteral("blockType"), QStringLiteral("Block"));
    EXPECT_THROW(AppGroup::fromJson(badType), AppDecodingError);

    EXPECT_THROW(GroupApp::fromJson(QJsonObject { { QStringLiteral("bundleID"), QStringLiteral("a.b") } }),
        AppDecodingError);
    const QJsonObject extra { { QStringLiteral("bundleID"), QStringLiteral("a.b") },
        { QStringLiteral("name"), QStringLiteral("A") }, { QStringLiteral("icon"), QStringLiteral("x") } };
    EXPECT_EQ(GroupApp::fromJson(extra), (GroupApp { QStringLiteral("a.b"), QStringLiteral("A") }));
}

TEST(LockSessionModel, ElapsedMinutesAndGoal)
{
    LockSession session;
    session.startTime = at(10, 0);
    // Elapsed time is cut to whole minutes: 30 seconds give 0, and 59 minutes 59 seconds give 59.
    EXPECT_EQ(session.elapsedMinutes(at(10, 0, 30)), 0);
    EXPECT_EQ(session.elapsedMinutes(at(10, 59, 59)), 59);
    EXPECT_EQ(session.elapsedMinutes(at(9, 0)), 0); // the clock was set back
    // Without a goal there is no goal end time, and the goal is not reached however late it gets.
    EXPECT_FALSE(session.goalEndTime());
    EXPECT_FALSE(session.isGoalReached(at(23, 0)));

    // A goal of 25 minutes from 10:00 is reached at exactly 10:25:00, not a second earlier.
    session.goalMinutes = 25;
    EXPECT_FALSE(session.isGoalReached(at(10, 24, 59)));
    EXPECT_TRUE(session.isGoalReached(at(10, 25)));

    // Once an end time is set it replaces the passed time: 4:59 after the start gives 4 minutes,
    // although the caller passes 12:00.
    session.endTime = at(10, 4, 59);
    EXPECT_EQ(session.elapsedMinutes(at(12, 0)), 4);
}

TEST(LockSessionModel, OutcomesAndEquality)
{
    // Parsing accepts the exact spelling only; a different capital or an underscore form yields no
    // outcome.
    EXPECT_EQ(lockSessionOutcomeFromString(QStringLiteral("endedEarly")), LockSession::Outcome::endedEarly);
    EXPECT_FALSE(lockSessionOutcomeFromString(QStringLiteral("Completed")));
    EXPECT_FALSE(lockSessionOutcomeFromString(QStringLiteral("ended_early")));

    LockSession a;
    a.id = QUuid::createUuid();
    a.startTime = at(10, 0);
    // The copy shares its ID, so the differing knock count shows that equality covers more than
    // identity.
    LockSession b = a;
    b.knocks = 1;
    EXPECT_NE(a, b);
    EXPECT_EQ(QSet<LockSession>({ a, a }).size(), 1);
}

TEST(LockSessionModel, AnalyticsDetails)
{
    LockSession session;
    session.id = QUuid::createUuid();
    // The group's kind comes from this ID alone, while the context type depends on the schedule.
    // That is why one session can report "essentials" and "custom" side by side.
    session.groupId = PresetAppGroup::essentials().id;
    session.blockType = AppGroupBlockingType::allow;
    session.apps = { { QStringLiteral("a"), QStringLiteral("A") },
        { QStringLiteral("b"), QStringLiteral("B") }, { QStringLiteral("c"), QStringLiteral("C") } };
    const SessionAnalyticsDetails open = session.analyticsDetails();
    EXPECT_EQ(open.lockMode, QStringLiteral("open_ended"));
    EXPECT_EQ(open.blockType, QStringLiteral("allow"));
    EXPECT_EQ(open.appsCount, 3);
    EXPECT_FALSE(open.goalMinutes);
    EXPECT_EQ(open.contextType, QStringLiteral("custom"));
    EXPECT_EQ(open.appGroupKind, QStringLiteral("essentials"));
    EXPECT_EQ(session.startSource(), SessionStartSource::app);

    // Two independent switches: the schedule ID changes the context type and start source, and the
    // goal changes the lock mode from open-ended to timed. The details are computed on request, so
    // the earlier copy in open keeps its old values.
    session.scheduleId = QUuid::createUuid();
    session.goalMinutes = 30;
    EXPECT_EQ(session.analyticsDetails().contextType, QStringLiteral("habit_schedule"));
    EXPECT_EQ(session.analyticsDetails().lockMode, QStringLiteral("timed"));
    EXPECT_EQ(session.startSource(), SessionStartSource::habitSchedule);
}

TEST(SessionErrorTexts, EnglishAndSpanish)
{
    const SessionError error = SessionError::cantEndYet();
    EXPECT_EQ(error.domain(), QStringLiteral("Sessions"));
    EXPECT_EQ(error.id(), QStringLiteral("session_cant_end_yet"));
    // The language is shared by the whole process, so it is saved here and put back at the end to
    // keep other tests unaffected. EXPECT checks do not leave the function on failure, so the
    // restore still runs after a mismatch.
    const AppLanguage before = currentLanguage();
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(error.message(), QStringLiteral("This session can't be ended yet."));
    // The same error object now answers in Spanish, which shows that the text is chosen when
    // message() is called and not when the error is created.
    setCurrentLanguage(AppLanguage::esLatin);
    EXPECT_EQ(error.message(), QStringLiteral("Esta sesión todavía no se puede terminar."));
    setCurrentLanguage(before);
}
