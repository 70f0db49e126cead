/*
 * Checks the models behind the list of time limits, the limit editor and the emergency exit, built
 * over a LimitWorld whose clock, timers, usage and exits the tests set by hand. Limits are put in
 * place directly or through an editor's save(), and the models turn the service's limits, used
 * seconds and queued changes into the state() that pages and the tray read. A change that loosens
 * an established limit is queued for the next day, so the tests look for a pending change beside
 * the unchanged limit. Used time moves on between stored changes, so the list model counts again
 * on a timer while a reader is shown.
 */
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"

#include "SchedulesScreensSamples.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitDayRules.h"
#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"
#include "TarnwickApp/TimeLimits/TimeLimitError.h"
#include "TarnwickApp/TimeLimits/TimeLimitTexts.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModelFactory.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

using Status = TimeLimitsViewModel::Status;
using Kind = Status::Kind;

// Rethrows the error to learn its type. The null check comes first because rethrowing a null
// exception_ptr is undefined; null and an exception of another type both give nullopt.
std::optional<TimeLimitError::Kind> limitErrorOf(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const TimeLimitError& refused) {
        return refused.kind();
    } catch (...) { }
    return std::nullopt;
}

AppGroup groupNamed(const QString& name, AppGroupBlockingType type = AppGroupBlockingType::block)
{
    AppGroup group = socialGroup(name);
    group.blockType = type;
    return group;
}

} // namespace

TEST(TimeLimitsViewModelTest, StatusTakesTheFirstCaseThatApplies)
{
    LimitWorld world;
    TimeLimit weekdaysOnly = makeLimit(30, TimeLimitMode::soft, world.social.id);
    weekdaysOnly.weekdays = { 2, 3, 4, 5, 6 };
    TimeLimit off = weekdaysOnly;
    off.isActive = false;
    TimeLimitDay spentAndLifted = usedDay(weekdaysOnly, 30 * 60);
    spentAndLifted.exitUsed = true;
    // 2027-01-16 is a Saturday, outside the limit's Monday to Friday, so the exit recorded for it
    // must not show as lifted.
    TimeLimitDay saturdayExit = usedDay(weekdaysOnly, 0, QStringLiteral("2027-01-16"));
    saturdayExit.exitUsed = true;

    struct Case
    {
        const char* what;
        TimeLimit limit;
        QList<TimeLimitDay> days;
        QDateTime at;
        Status expected;
    };
    // The first three rows also meet a condition further down the order, so they show which one
    // wins: an off limit with all 1800 seconds used is off, not spent.
    const Case cases[] = {
        { "off, even when spent", off, { usedDay(off, 30 * 60) }, friday(), Status::of(Kind::off) },
        { "not a counting day, even after an exit", weekdaysOnly, { saturdayExit }, friday().addDays(1),
            Status::of(Kind::notToday) },
        { "an exit lifts a spent limit", weekdaysOnly, { spentAndLifted }, friday(),
            Status::of(Kind::lifted) },
        { "spent", weekdaysOnly, { usedDay(weekdaysOnly, 30 * 60) }, friday(), Status::of(Kind::spent) },
        { "counting", weekdaysOnly, { usedDay(weekdaysOnly, 20 * 60 + 30) }, friday(),
            Status::counting(1230, 1800) },
        { "counting, nothing used", weekdaysOnly, {}, friday(), Status::counting(0, 1800) },
    };
    for (const Case& c : cases) {
        world.install({ { c.limit }, {}, c.days });
        TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
        EXPECT_EQ(model.status(c.limit, c.at), c.expected) << c.what;
    }
}

TEST(TimeLimitsViewModelTest, CountingFigures)
{
    // 1230 of 1800 seconds leaves 570, or 9.5 minutes, rounded up to 10, while the 20.5 used are
    // rounded down to 20. Rounding in opposite directions keeps the two adding up to the 30 of the
    // limit.
    const Status status = Status::counting(20 * 60 + 30, 30 * 60);
    EXPECT_EQ(status.minutesLeft(), 10);
    EXPECT_EQ(status.minutesUsed(), 20);
    EXPECT_NEAR(status.fractionUsed(), 0.683, 0.001);
    // One second over a full minute left already counts as 2, and 119 seconds used still count as
    // 1.
    EXPECT_EQ(Status::counting(0, 61).minutesLeft(), 2);
    EXPECT_EQ(Status::counting(119, 600).minutesUsed(), 1);
    // A limit of zero seconds gives 0.0 instead of a division by zero.
    EXPECT_EQ(Status::counting(10, 0).fractionUsed(), 0.0);
    English english;
    EXPECT_EQ(TimeLimitsViewModel::statusText(status, TimeLimitMode::soft),
        QStringLiteral("10m left today \u00B7 20m used"));
    EXPECT_EQ(TimeLimitsViewModel::statusText(Status::of(Kind::spent), TimeLimitMode::strict),
        QStringLiteral("Time's up. It opens again tomorrow."));
    EXPECT_EQ(TimeLimitsViewModel::statusText(Status::of(Kind::spent), TimeLimitMode::soft),
        QStringLiteral("Time's up. 5 more minutes at a time."));
}

TEST(TimeLimitsViewModelTest, LimitAndPendingTexts)
{
    English english;
    const ScheduleTextContext context
        = ScheduleTextContext::at(friday(), utcCalendar(), QLocale(QLocale::English, QLocale::UnitedKingdom));
    TimeLimit limit = makeLimit(60, TimeLimitMode::strict);
    // A weekend amount equal to the weekday one adds nothing and is left out; the 120 below is
    // named separately.
    limit.weekendMinutes = 60;
    EXPECT_EQ(timeLimitAmountText(limit), QStringLiteral("1h a day"));
    limit.weekendMinutes = 120;
    EXPECT_EQ(timeLimitAmountText(limit), QStringLiteral("1h a day, 2h at weekends"));
    EXPECT_EQ(timeLimitSummary(limit, context),
        QStringLiteral("1h a day, 2h at weekends \u00B7 Every day \u00B7 Strict"));

    TimeLimit switchedOff = limit;
    switchedOff.isActive = false;
    // A queued change without a version of the limit stands for a deletion. The date is the day
    // after the context's Friday, hence "tomorrow".
    EXPECT_EQ(timeLimitPendingText({ limit.id, std::nullopt, QStringLiteral("2027-01-16") }, context),
        QStringLiteral("Deleted from tomorrow."));
    // A version that is off is worded as the switch alone, where the change further down lists its
    // amount, days and mode.
    EXPECT_EQ(timeLimitPendingText({ limit.id, switchedOff, QStringLiteral("2027-01-16") }, context),
        QStringLiteral("Turns off from tomorrow."));
    TimeLimit loosened = makeLimit(90);
    loosened.weekdays = { 2, 3, 4, 5, 6 };
    EXPECT_EQ(timeLimitPendingText({ limit.id, loosened, QStringLiteral("2027-01-16") }, context),
        QStringLiteral("From tomorrow: 1h 30m a day \u00B7 Weekdays \u00B7 Soft."));
}

TEST(TimeLimitsViewModelTest, BlockGroupsAndGroupsWithoutLimit)
{
    LimitWorld world;
    // The harness's one block-list group, without a limit.
    EXPECT_EQ(groupsWithoutLimit(world.appGroups, world.timeLimits).size(), 1);
    world.installLimit(30);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    // Asks whether a block-list group exists, not whether one is still free: it stays true
    // although the only one now has a limit.
    EXPECT_TRUE(model.hasBlockModeGroups());
    EXPECT_TRUE(groupsWithoutLimit(world.appGroups, world.timeLimits).isEmpty());

    world.groupStore.groups = { groupNamed(QStringLiteral("Work"), AppGroupBlockingType::allow) };
    world.appGroups.load();
    EXPECT_FALSE(model.hasBlockModeGroups());
    EXPECT_FALSE(model.state().hasBlockModeGroups);
    // Limits are set on block-list groups. With just an allow list there is nothing to choose, so
    // this leads to the groups page and not to the limit editor.
    model.addLimit();
    EXPECT_EQ(world.viewManager.currentPage(), appGroupsPageId);
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
}

TEST(TimeLimitsViewModelTest, BrowserNamesSortedPlainly)
{
    LimitWorld world;
    world.installLimit(30);
    world.frontmost.unreadable
        = { QStringLiteral("vivaldi"), QStringLiteral("org.arc"), QStringLiteral("zen") };
    world.pass(1);
    // The namer returns nullopt for an id it can't name, and the id itself is shown then. A name
    // ending in ".app" loses that ending.
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers,
        [](const QString& id) -> std::optional<QString> {
            if (id == QStringLiteral("org.arc"))
                return QStringLiteral("Arc.app");
            if (id == QStringLiteral("zen"))
                return QStringLiteral("Vivaldi");
            return std::nullopt;
        });
    // Plain order compares character codes, so uppercase "Vivaldi" comes before lowercase
    // "vivaldi"; neither is dropped as a duplicate.
    EXPECT_EQ(model.state().unreadableBrowserNames,
        (QStringList { QStringLiteral("Arc"), QStringLiteral("Vivaldi"), QStringLiteral("vivaldi") }));
}

// The composition decides how browsers are named: the factory's models (the page's and the tray's) use
// what it was given.
TEST(TimeLimitsViewModelTest, TheFactorysModelsNameBrowsersWithTheNamerItIsGiven)
{
    LimitWorld world;
    world.installLimit(30);
    world.frontmost.unreadable = { QStringLiteral("org.arc"), QStringLiteral("zen") };
    world.pass(1);
    const TimeLimitsViewModelFactory factory(world.timeLimits, world.appGroups, world.hub, world.viewManager,
        world.modelTimers, world.installedApps, [](const QString& id) -> std::optional<QString> {
            if (id == QStringLiteral("org.arc"))
                return QStringLiteral("Arc");
            return std::nullopt;
        });
    EXPECT_EQ(factory.makeTimeLimitsViewModel()->state().unreadableBrowserNames,
        (QStringList { QStringLiteral("Arc"), QStringLiteral("zen") }));
}

TEST(TimeLimitsViewModelTest, RowsPendingLinesAndKeepAsIs)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30, TimeLimitMode::strict);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    TimeLimit loosened = limit;
    loosened.minutes = 60;
    // Going from 30 to 60 minutes loosens the limit. save() accepts it, but the row keeps 30 until
    // the queued version takes over.
    EXPECT_TRUE(world.timeLimits.save(loosened));
    ASSERT_EQ(model.state().rows.size(), 1);
    ASSERT_TRUE(model.state().rows[0].pending.has_value());
    // Both levels are optional: a row may have no queued change, and a queued change carries no
    // limit when it is a deletion.
    EXPECT_EQ(model.state().rows[0].pending->limit->minutes, 60);
    EXPECT_FALSE(model.state().rows[0].showsDivider);

    model.keepAsIs(limit);
    EXPECT_FALSE(model.state().rows[0].pending.has_value());
    EXPECT_EQ(model.state().rows[0].limit.minutes, 30);

    // Switching off an established limit waits: the switch stays on and the row says so.
    model.setActive(false, limit);
    EXPECT_TRUE(model.state().rows[0].limit.isActive);
    ASSERT_TRUE(model.state().rows[0].pending.has_value());
    EXPECT_FALSE(model.state().rows[0].pending->limit->isActive);
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
}

TEST(TimeLimitsViewModelTest, RefusedSwitchShowsTheErrorSheet)
{
    LimitWorld world;
    // Made but never put into the service, so switching it on is refused as not found.
    TimeLimit ghost = makeLimit(30);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    model.setActive(true, ghost);
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_EQ(world.viewManager.currentPopup()->route(), AppPopup::errorSheetRoute);
    EXPECT_EQ(limitErrorOf(world.viewManager.currentPopup()->error()), TimeLimitError::Kind::notFound);
}

TEST(TimeLimitsViewModelTest, TrayLinesForCountingAndSpentLimitsOldestFirst)
{
    LimitWorld world;
    AppGroup games = groupNamed(QStringLiteral("Games"));
    AppGroup news = groupNamed(QStringLiteral("News"));
    world.groupStore.groups.append(games);
    world.groupStore.groups.append(news);
    world.appGroups.load();
    const TimeLimit spent = makeLimit(10, TimeLimitMode::soft, world.social.id, friday(7, 0));
    const TimeLimit almostTen = makeLimit(20, TimeLimitMode::soft, games.id, friday(7, 1));
    const TimeLimit exactlyTen = makeLimit(20, TimeLimitMode::soft, news.id, friday(7, 2));
    // The oldest of the four, created at 06:00, but a limit that is off gets no tray line.
    TimeLimit off = makeLimit(20, TimeLimitMode::soft, QUuid::createUuid(), friday(6, 0));
    off.isActive = false;
    // Installed out of order, so the expected order can't just be the order of the list.
    world.install({ { exactlyTen, off, almostTen, spent }, {},
        { usedDay(spent, 600), usedDay(almostTen, 599), usedDay(exactlyTen, 600) } });
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    QStringList texts;
    for (const auto& line : model.state().trayLines)
        texts.append(line.text);
    // Social has used 600 of 600 seconds and is spent; Games has 1200 - 599 = 601 left, which
    // rounds up to 11 minutes; News has exactly 600, or 10.
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("Social \u00B7 Time's up today"),
            QStringLiteral("Games \u00B7 11m left today"), QStringLiteral("News \u00B7 10m left today") }));

    // A deleted group is named as such.
    world.groupStore.groups.removeIf([&](const AppGroup& g) { return g.id == world.social.id; });
    // Deleting a group doesn't take its limit along: after load() the limit still has its line and
    // its place at the top.
    world.appGroups.load();
    EXPECT_EQ(
        model.state().trayLines.first().text, QStringLiteral("Deleted app group \u00B7 Time's up today"));
}

TEST(TimeLimitsViewModelTest, MinutesLeftMoveOnEveryFifteenSecondsWithoutAStoredChange)
{
    LimitWorld world;
    // 9 minutes 5 seconds left.
    world.installLimit(30, TimeLimitMode::soft, 20 * 60 + 55);
    // Puts an app in front so that the passes below count against the limit.
    world.front(kChat);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    QObject page;
    model.setShown(&page, true);
    ASSERT_EQ(world.modelTimers.timers().size(), 1u);
    ManualRepeatingTimer* refresh = world.modelTimers.timers().front();
    EXPECT_TRUE(refresh->isActive());
    EXPECT_EQ(refresh->interval(), 15000);
    ASSERT_EQ(model.state().rows.size(), 1);
    EXPECT_EQ(model.state().rows[0].status.minutesLeft(), 10);

    // The service counts a few seconds but stores none of them yet, so it announces nothing.
    for (int i = 0; i < 12; ++i)
        world.pass(1);
    // The state is a snapshot: the passes have brought the time left down to 9 minutes or less,
    // but nothing has told the model, so it still says 10.
    EXPECT_EQ(model.state().rows[0].status.minutesLeft(), 10);

    QSignalSpy changes(&model, &TimeLimitsViewModel::stateChanged);
    refresh->fire();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.state().rows[0].status.kind, Kind::counting);
    EXPECT_EQ(model.state().rows[0].status.minutesLeft(), 9);
    ASSERT_EQ(model.state().trayLines.size(), 1);
    EXPECT_EQ(model.state().trayLines[0].text, QStringLiteral("Social \u00B7 9m left today"));
    EXPECT_TRUE(refresh->isActive());
}

TEST(TimeLimitsViewModelTest, CountsAgainOnlyWhileAReaderIsShown)
{
    LimitWorld world;
    world.installLimit(30, TimeLimitMode::soft, 20 * 60 + 55);
    world.front(kChat);
    TimeLimitsViewModel model(world.timeLimits, world.appGroups, world.viewManager, world.modelTimers);
    ASSERT_EQ(world.modelTimers.timers().size(), 1u);
    ManualRepeatingTimer* refresh = world.modelTimers.timers().front();
    // Made with no page or menu on screen: nothing runs.
    EXPECT_FALSE(refresh->isActive());

    auto page = std::make_unique<QObject>();
    QObject menu;
    model.setShown(page.get(), true);
    model.setShown(&menu, true);
    EXPECT_TRUE(refresh->isActive());
    EXPECT_EQ(refresh->interval(), TimeLimitsViewModel::refreshMs);
    model.setShown(&menu, false);
    EXPECT_TRUE(refresh->isActive()) << "the page still reads the model";
    // Readers are told apart by object, not merely counted: a bare counter would reach zero at
    // this second hide and stop the timer while the page is still open.
    model.setShown(&menu, false);
    EXPECT_TRUE(refresh->isActive()) << "a second hide of the same reader takes nothing more away";
    // The model notices the destruction by itself, so a page that goes away without a last
    // setShown(false) doesn't leave the timer running.
    page.reset();
    EXPECT_FALSE(refresh->isActive()) << "a reader destroyed while shown counts as hidden";

    // Minutes pass while nothing is shown; the first reader back sees them at once, not 15 s later.
    for (int i = 0; i < 12; ++i)
        world.pass(1);
    EXPECT_EQ(model.state().rows[0].status.minutesLeft(), 10);
    QSignalSpy changes(&model, &TimeLimitsViewModel::stateChanged);
    // The first reader to appear causes a count at once; without that the old 10 would stay on
    // screen until the first tick.
    model.setShown(&menu, true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.state().rows[0].status.minutesLeft(), 9);
    EXPECT_TRUE(refresh->isActive());
}

TEST(EditTimeLimitViewModelTest, NewLimitDefaultsAndSave)
{
    LimitWorld world;
    world.viewManager.present(TimeLimitsPopups::editTimeLimit(std::nullopt));
    EditTimeLimitViewModel model(std::nullopt, world.timeLimits, world.appGroups, world.viewManager);
    EXPECT_TRUE(model.state().isNew);
    EXPECT_EQ(model.state().groupId, world.social.id);
    EXPECT_EQ(model.state().minutes, 60);
    EXPECT_FALSE(model.state().hasWeekendMinutes);
    // Just a prefilled value: with the weekend switch off it isn't saved, as the empty
    // weekendMinutes of the stored limit shows.
    EXPECT_EQ(model.state().weekendMinutes, 120);
    EXPECT_EQ(model.state().weekdays, (QSet<qint64> { 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(model.state().mode, TimeLimitMode::soft);
    EXPECT_FALSE(model.state().changesWaitForTomorrow);
    EXPECT_EQ(model.state().minuteOptions, EditTimeLimitViewModel::fixedMinuteOptions());

    model.save();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
    ASSERT_EQ(world.timeLimits.state().limits.size(), 1);
    const TimeLimit stored = world.timeLimits.state().limits.first();
    EXPECT_FALSE(stored.weekendMinutes.has_value());
    EXPECT_TRUE(stored.isActive);
    EXPECT_EQ(stored.createdAt, world.clock.now());
    EXPECT_TRUE(world.timeLimits.isTickerRunning());
}

TEST(EditTimeLimitViewModelTest, OpensOnTheQueuedVersionWithTheStoredIdentity)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30);
    TimeLimit queued = limit;
    queued.minutes = 75;
    world.timeLimits.save(queued);
    // The editor is given the stored limit of 30 minutes, yet looks up the queued version and
    // opens on its 75. Opening on 30 would let a later save() overwrite the queued change unseen.
    EditTimeLimitViewModel model(limit, world.timeLimits, world.appGroups, world.viewManager);
    EXPECT_EQ(model.state().minutes, 75);
    EXPECT_EQ(model.state().weekendMinutes, 75);
    EXPECT_TRUE(model.state().minuteOptions.contains(75));
    EXPECT_EQ(model.state().minuteOptions.size(), 16);
    // The identity stays that of the stored limit, so a save changes that limit instead of adding
    // another.
    EXPECT_EQ(model.draftLimit()->id, limit.id);
    EXPECT_EQ(model.draftLimit()->createdAt, limit.createdAt);
    // The group is offered although it is taken, because the limit that takes it is the one being
    // edited.
    EXPECT_EQ(model.state().groupOptions.size(), 1);
    // Established and on: the notice shows whatever is edited.
    EXPECT_TRUE(model.state().changesWaitForTomorrow);

    // A queued deletion opens on the stored values.
    world.timeLimits.deleteLimit(limit.id);
    // The deletion replaces the queued 75 and carries no version to open on, so the stored 30 is
    // shown.
    EditTimeLimitViewModel deleting(limit, world.timeLimits, world.appGroups, world.viewManager);
    EXPECT_EQ(deleting.state().minutes, 30);
}

TEST(EditTimeLimitViewModelTest, TheNoticeFollowsTheGraceTimeAndTheSwitch)
{
    LimitWorld world;
    // At 08:14 the limit is still young enough for changes to apply at once; at 08:15 they wait.
    // The minute itself already belongs to the waiting side.
    world.clock.set(friday(8, 14));
    world.installLimit(30);
    const TimeLimit limit = world.timeLimits.state().limits.first();
    EditTimeLimitViewModel model(limit, world.timeLimits, world.appGroups, world.viewManager);
    EXPECT_FALSE(model.state().changesWaitForTomorrow);
    world.clock.set(friday(8, 15));
    model.refresh();
    EXPECT_TRUE(model.state().changesWaitForTomorrow);

    TimeLimit off = limit;
    off.isActive = false;
    world.install({ { off }, {}, {} });
    EditTimeLimitViewModel offModel(off, world.timeLimits, world.appGroups, world.viewManager);
    // The clock still stands at 08:15, so here it is the off switch alone that takes the notice
    // away.
    EXPECT_FALSE(offModel.state().changesWaitForTomorrow);
    EXPECT_FALSE(offModel.draftLimit()->isActive);
}

TEST(EditTimeLimitViewModelTest, RefusedSaveStaysOpenAndWeekdaysValidate)
{
    LimitWorld world;
    // A second group is needed for the editor to have a free one to start on, as Social gets a
    // limit below.
    AppGroup games = groupNamed(QStringLiteral("Games"));
    world.groupStore.groups.append(games);
    world.appGroups.load();
    world.installLimit(30);
    world.viewManager.present(TimeLimitsPopups::editTimeLimit(std::nullopt));
    EditTimeLimitViewModel model(std::nullopt, world.timeLimits, world.appGroups, world.viewManager);
    EXPECT_EQ(model.state().groupId, games.id);
    // Sets the taken group directly, so that the refusal comes from save().
    model.setGroupId(world.social.id);
    model.setMinutes(25);
    model.save();
    EXPECT_EQ(limitErrorOf(model.state().error), TimeLimitError::Kind::groupTaken);
    EXPECT_EQ(model.state().errorText,
        QStringLiteral("This app group already has a time limit. Change that one instead."));
    EXPECT_EQ(model.state().minutes, 25);
    EXPECT_TRUE(world.viewManager.currentPopup().has_value());

    // A new limit starts with all seven days, so toggling each once clears them. One day put back
    // is enough to allow saving.
    for (qint64 day = 1; day <= 7; ++day)
        model.toggleWeekday(day);
    EXPECT_FALSE(model.state().canSave);
    model.toggleWeekday(3);
    EXPECT_TRUE(model.state().canSave);
}

TEST(EditTimeLimitViewModelTest, StateIsPublishedOnlyWhenWhatItShowsChanges)
{
    LimitWorld world;
    EditTimeLimitViewModel model(std::nullopt, world.timeLimits, world.appGroups, world.viewManager);
    QSignalSpy spy(&model, &EditTimeLimitViewModel::stateChanged);
    model.setMinutes(60); // as it is
    EXPECT_EQ(spy.size(), 0);

    // An amount off the list joins both pickers, worded.
    model.setMinutes(25);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.last().at(0).value<EditTimeLimitViewModel::State>(), model.state());
    // Options and texts are parallel lists: the index of 25 in one finds "25m" in the other.
    const qsizetype at = model.state().minuteOptions.indexOf(25);
    ASSERT_GE(at, 0);
    EXPECT_EQ(model.state().minuteOptionTexts.at(at), QStringLiteral("25m"));

    // Another limit takes the only group: the editor offers it no longer.
    world.installLimit(30);
    EXPECT_EQ(spy.size(), 2);
    EXPECT_TRUE(model.state().groupOptions.isEmpty());
}

TEST(EditTimeLimitViewModelTest, DeleteWaitsForAnEstablishedLimitAndCloses)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30);
    world.viewManager.present(TimeLimitsPopups::editTimeLimit(limit));
    EditTimeLimitViewModel model(limit, world.timeLimits, world.appGroups, world.viewManager);
    model.remove();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
    // The limit stays in the list for today, and a pending change without a limit is how the
    // deletion is kept. Queueing counts as success, so the popup has closed.
    EXPECT_EQ(world.timeLimits.state().limits.size(), 1);
    ASSERT_TRUE(world.timeLimits.state().pendingChange(limit.id).has_value());
    EXPECT_FALSE(world.timeLimits.state().pendingChange(limit.id)->limit.has_value());
}

TEST(TimeLimitEmergencyExitTest, LoadConfirmAndTheExitsCounter)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30, TimeLimitMode::strict, 30 * 60);
    world.viewManager.present(TimeLimitsPopups::timeLimitEmergencyExit(limit));
    TimeLimitEmergencyExitViewModel model(limit, world.timeLimits, world.viewManager, world.hub);
    using State = TimeLimitEmergencyExitViewModel::State;
    // The model starts in this state, and startLoad() brings the count.
    EXPECT_EQ(model.state().kind, State::Kind::loading);
    EXPECT_TRUE(model.subtitle().startsWith(QStringLiteral("Social has a strict time limit")));

    world.exits.answer.remaining = 2;
    model.startLoad();
    EXPECT_EQ(model.state(), (State { State::Kind::ready, 2, {} }));
    EXPECT_EQ(TimeLimitEmergencyExitViewModel::remainingText(2), QStringLiteral("2/3 left this month"));
    const auto opened = world.analytics.lastEvent(QStringLiteral("emergency_exit_opened"));
    EXPECT_EQ(opened.value(QStringLiteral("source")).stringValue(), QStringLiteral("time_limit"));
    EXPECT_EQ(opened.value(QStringLiteral("uses_remaining")).integerValue(), 2);

    EXPECT_FALSE(model.isConfirmDisabled());

    // Holds the exit back at the gate, so that the state in between can be seen before it
    // completes.
    world.exits.hold = true;
    model.startConfirm();
    EXPECT_EQ(model.state().kind, State::Kind::exiting);
    model.startConfirm(); // the waiting face: a second press spends nothing
    EXPECT_EQ(world.exits.useCount, 1);
    world.exits.gate.open();
    // The opened gate lets the waiting confirmation finish first; the popup's close is queued
    // after that and needs another round.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // the popup closes from the event loop
    EXPECT_FALSE(world.viewManager.currentPopup().has_value());
    // The exit lifts the limit for the day, so it no longer counts as spent.
    EXPECT_FALSE(world.timeLimits.isSpent(limit, world.clock.now()));
}

TEST(TimeLimitEmergencyExitTest, WithNoneLeftTheExitIsDisabledAndSpendsNothing)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30, TimeLimitMode::strict, 30 * 60);
    TimeLimitEmergencyExitViewModel model(limit, world.timeLimits, world.viewManager, world.hub);
    world.exits.answer.remaining = 0;
    model.startLoad();
    EXPECT_TRUE(model.isConfirmDisabled());
    // The model refuses by itself: it doesn't rely on the button being disabled.
    model.startConfirm();
    EXPECT_EQ(world.exits.useCount, 0);
}

TEST(TimeLimitEmergencyExitTest, FailuresShowInPlaceAndTryAgainFetchesTheCount)
{
    LimitWorld world;
    const TimeLimit limit = world.installLimit(30, TimeLimitMode::strict, 30 * 60);
    TimeLimitEmergencyExitViewModel model(limit, world.timeLimits, world.viewManager, world.hub);
    using State = TimeLimitEmergencyExitViewModel::State;

    world.exits.failure = std::make_exception_ptr(std::runtime_error("offline"));
    // Taken beforehand so that the check is for one event more, whatever the world recorded until
    // then.
    const int before = world.analytics.eventNames().count(QStringLiteral("emergency_exit_opened"));
    model.startLoad();
    EXPECT_EQ(model.state().kind, State::Kind::failed);
    EXPECT_EQ(world.analytics.eventNames().count(QStringLiteral("emergency_exit_opened")), before + 1);
    // The event goes out even when the fetch fails, but leaves the count out since none is known.
    EXPECT_FALSE(world.analytics.lastEvent(QStringLiteral("emergency_exit_opened"))
                     .contains(QStringLiteral("uses_remaining")));

    world.exits.failure = nullptr;
    model.startLoad();
    ASSERT_EQ(model.state().kind, State::Kind::ready);
    // The count has loaded, and the exit is then refused on confirming: that failure has to leave
    // the limit spent.
    world.exits.failure = std::make_exception_ptr(SessionError::noEmergencyExitsLeft());
    model.startConfirm();
    EXPECT_EQ(model.state().kind, State::Kind::failed);
    EXPECT_TRUE(world.timeLimits.isSpent(limit, world.clock.now()));

    world.exits.failure = nullptr;
    world.exits.answer.remaining = 0;
    // startLoad() is also the way back from the failed state; it fetches a fresh count, now 0.
    model.startLoad();
    EXPECT_EQ(model.state(), (State { State::Kind::ready, 0, {} }));
    model.startConfirm();
    // Confirming with nothing left changes no state: it neither starts exiting nor turns into
    // failed.
    EXPECT_EQ(model.state().kind, State::Kind::ready);
}
