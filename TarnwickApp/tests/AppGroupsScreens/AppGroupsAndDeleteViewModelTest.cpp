/*
 * Checks the app-group list screen and the delete confirmation through models made by the factory
 * of an AppGroupsWorld. The summary tests call static functions on hand-made groups; the others
 * act on a model and then read its state, the services and the view manager, which all belong to
 * that one world. Groups changed directly in the store reach the screen only through a reload.
 * Popups close from the event loop, so tests that close or replace one run the pending events
 * before they look again.
 */
#include "AppGroupsScreensSamples.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"
#include "TarnwickApp/AppGroups/DeleteAppGroupViewModel.h"
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Fills the lists by count alone: the entries of one list are identical, so withLists(T::block, 3,
// 2, false) holds three equal apps. The summary must therefore count entries, not distinct ones,
// to say "3 apps". Pass an id only when it matters, as for a preset; the default makes a new one
// on every call.
AppGroup withLists(
    AppGroupBlockingType type, int apps, int sites, bool blocksWebsites, QUuid id = QUuid::createUuid())
{
    AppGroup group = blockGroup(QStringLiteral("G"));
    group.id = id;
    group.blockType = type;
    group.apps.clear();
    for (int i = 0; i < apps; ++i)
        group.apps.append(app("a", "A"));
    group.websites.clear();
    for (int i = 0; i < sites; ++i)
        group.websites.append(QStringLiteral("s.example"));
    group.blocksWebsites = blocksWebsites;
    return group;
}

// Schedules made here differ only in id, group and start, and the delete tests tell them apart by
// these. Starts of 60 and 600 with a length of 60 keep two schedules of one group well apart, 60
// to 120 and 600 to 660.
SessionSchedule scheduleOf(const QUuid& groupId, int startMinute)
{
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = groupId;
    schedule.weekdays = { 2 };
    schedule.startMinute = startMinute;
    schedule.durationMinutes = 60;
    schedule.isActive = false;
    schedule.createdAt = at(8, 0);
    return schedule;
}

} // namespace

// The id decides about the setup hint: the Distractions preset with no apps and its websites off
// gets it, while an own group with nothing still gets its zero counts. Otherwise the list type
// picks the wording, and blocksWebsites decides whether the websites are counted or left out.
TEST(AppGroupsRowSummary, FollowsTheTableInOrder)
{
    using T = AppGroupBlockingType;
    const QUuid distractions = PresetAppGroup::distractions().id;
    struct Case
    {
        const char* what;
        AppGroup group;
        const char* expected;
    };
    const QList<Case> cases {
        { "preset with nothing", withLists(T::block, 0, 2, false, distractions),
            "Not set up yet. Pick the apps and websites to block" },
        { "preset set up", withLists(T::block, 1, 2, true, distractions), "Blocking 1 app and 2 websites" },
        { "own group with nothing", withLists(T::block, 0, 0, true), "Blocking 0 apps and 0 websites" },
        { "block list, websites off", withLists(T::block, 3, 2, false), "Blocking 3 apps" },
        { "allow list, websites off", withLists(T::allow, 2, 5, false),
            "Allowing only 2 apps. Websites stay open" },
        { "allow list, websites on", withLists(T::allow, 2, 5, true), "Allowing only 2 apps and 5 websites" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AppGroupsViewModel::summary(c.group), QString::fromUtf8(c.expected));
    }
    // Exceptions have a summary of their own: the explanation stands in while both lists are
    // empty, and counts replace it once there is an entry.
    AppGroup exceptions = AppGroup::emptyPreset(at(9, 0));
    EXPECT_EQ(AppGroupsViewModel::exceptionsSummary(exceptions),
        QStringLiteral("Apps and websites no session blocks, like ones you'd need in an emergency."));
    exceptions.websites = { QStringLiteral("bank.example") };
    // The flag is off and the website is still counted, so the exceptions text, unlike summary(),
    // must not depend on blocksWebsites. One website also gets the singular next to the plural "0
    // apps".
    exceptions.blocksWebsites = false;
    EXPECT_EQ(AppGroupsViewModel::exceptionsSummary(exceptions),
        QStringLiteral("0 apps and 1 website stay open in every session"));
}

// Counts take the plural form of their language, one form per plural class (Spanish and English alike
// tell one from every other count, zero included).
TEST(AppGroupsRowSummary, CountsArePluralAwareInEnglishAndSpanish)
{
    using T = AppGroupBlockingType;
    struct Case
    {
        AppLanguage language;
        AppGroup group;
        const char* expected;
    };
    const QList<Case> cases {
        { AppLanguage::en, withLists(T::block, 1, 0, false), "Blocking 1 app" },
        { AppLanguage::en, withLists(T::block, 1, 1, true), "Blocking 1 app and 1 website" },
        { AppLanguage::en, withLists(T::block, 2, 0, true), "Blocking 2 apps and 0 websites" },
        { AppLanguage::en, withLists(T::allow, 1, 0, false), "Allowing only 1 app. Websites stay open" },
        { AppLanguage::esLatin, withLists(T::block, 1, 0, false), "Bloquea 1 app" },
        { AppLanguage::esLatin, withLists(T::block, 1, 1, true), "Bloquea 1 app y 1 sitio web" },
        { AppLanguage::esLatin, withLists(T::allow, 3, 2, true), "Solo permite 3 apps y 2 sitios web" },
        { AppLanguage::esLatin, withLists(T::block, 0, 0, true), "Bloquea 0 apps y 0 sitios web" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        setCurrentLanguage(c.language);
        EXPECT_EQ(AppGroupsViewModel::summary(c.group), QString::fromUtf8(c.expected));
    }
    // The language is global state, so English has to come back for the tests that compare English
    // text. EXPECT_EQ doesn't leave the loop on a mismatch, so this line is reached even then.
    setCurrentLanguage(AppLanguage::en);
}

TEST(AppGroupsViewModelTest, ListsTheServiceGroupsWithDividersAndFollowsTheEditorTarget)
{
    AppGroup first = blockGroup(QStringLiteral("First"));
    AppGroup second = blockGroup(QStringLiteral("Second"));
    second.createdAt = first.createdAt.addSecs(60);
    AppGroupsWorld h({ first, second });
    const auto model = h.factory->makeAppGroupsViewModel();
    const auto& s = model->state();
    EXPECT_EQ(s.exceptions.group.id, PresetAppGroup::exceptions().id);
    ASSERT_EQ(s.presets.size(), 2);
    EXPECT_FALSE(s.presets.last().showsDivider);
    ASSERT_EQ(s.custom.size(), 2);
    EXPECT_EQ(s.custom[0].name, QStringLiteral("First"));
    // A divider belongs between rows, so the last card of a section has none: with two groups only
    // index 0 shows it.
    EXPECT_TRUE(s.custom[0].showsDivider);
    EXPECT_FALSE(s.custom[1].showsDivider);
    EXPECT_EQ(model->makeEditor(), nullptr);

    QSignalSpy spy(model.get(), &AppGroupsViewModel::stateChanged);
    model->openGroup(second);
    ASSERT_EQ(spy.count(), 1);
    ASSERT_TRUE(model->state().editor.has_value());
    // This is the id of the target, not of the group. Opening Second again must give another one,
    // though the group is the same.
    const QUuid firstTarget = model->state().editor->id;
    const auto editor = model->makeEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->placement(), AppGroupEditorPlacement::page);
    EXPECT_EQ(editor->state().name, QStringLiteral("Second"));

    // Every opening is a new target, so the page builds a fresh editor.
    showAppGroupEditor(h.viewManager, std::nullopt);
    model->openGroup(second);
    EXPECT_NE(model->state().editor->id, firstTarget);
    // For a new group the target exists but carries no group. An empty target would mean that no
    // editor is open at all.
    model->newGroup();
    EXPECT_FALSE(model->state().editor->group.has_value());
    model->openExceptions();
    EXPECT_EQ(model->state().editor->group->id, PresetAppGroup::exceptions().id);
}

TEST(AppGroupsViewModelTest, ALoadingErrorReplacesTheCardsUntilARetrySucceeds)
{
    AppGroupsWorld h;
    const auto model = h.factory->makeAppGroupsViewModel();
    EXPECT_FALSE(model->state().loadingError.has_value());
    EXPECT_TRUE(model->state().custom.isEmpty());

    h.groupStore.fetchFailure = std::make_exception_ptr(PersistenceError::recordNotFound(
        QStringLiteral("AppGroupEntityCD"), QStringLiteral("x"), QStringLiteral("id")));
    model->retry();
    ASSERT_TRUE(model->state().loadingError.has_value());
    EXPECT_FALSE(model->state().loadingError->isEmpty());

    h.groupStore.fetchFailure = nullptr;
    // Put straight into the store, past the service, so Back can appear only if retry() fetches
    // the groups anew.
    h.groupStore.groups = { blockGroup(QStringLiteral("Back")) };
    model->retry();
    EXPECT_FALSE(model->state().loadingError.has_value());
    ASSERT_EQ(model->state().custom.size(), 1);
    EXPECT_EQ(model->state().custom.first().name, QStringLiteral("Back"));
}

// The two groups must stay declared before h, which is constructed from them; members are
// initialised in declaration order. GoogleTest builds a new fixture for each test, so deletions
// don't carry over.
class DeleteAppGroupTest : public ::testing::Test
{
public:
    AppGroup social = blockGroup(QStringLiteral("Social"));
    AppGroup games = blockGroup(QStringLiteral("Games"));
    AppGroupsWorld h { { social, games } };
};

TEST_F(DeleteAppGroupTest, ConfirmDeletesTheGroupWithItsSchedulesAndLimits)
{
    const SessionSchedule one = scheduleOf(social.id, 60);
    const SessionSchedule two = scheduleOf(social.id, 600);
    // Same start as the first schedule of social, so the group id is what must keep this one from
    // being deleted.
    const SessionSchedule other = scheduleOf(games.id, 60);
    TimeLimit off = makeLimit(30, TimeLimitMode::soft, social.id);
    // A limit that is switched off goes at once with its group. The enabled one of games is for
    // the second half, where it takes longer.
    off.isActive = false;
    const TimeLimit enabled = makeLimit(30, TimeLimitMode::soft, games.id, friday(8, 0));
    h.install({ one, two, other }, { off, enabled });

    showAppGroupEditor(h.viewManager, AppGroupEditorTarget::open(social));
    // The confirmation is on screen and the start-session popup waits behind it. confirm() must
    // close only the confirmation, which lets the waiting one through, and clear the page's editor
    // target.
    h.viewManager.present(AppGroupsPopups::deleteAppGroup(social, AppGroupEditorPlacement::page));
    h.viewManager.present(SessionsPopups::startSession());
    h.factory->makeDeleteAppGroupViewModel(social, AppGroupEditorPlacement::page)->confirm();

    EXPECT_EQ(h.appGroups.customGroups(), QList<AppGroup> { games });
    ASSERT_EQ(h.schedules.schedules().size(), 1);
    EXPECT_EQ(h.schedules.schedules().first().id, other.id);
    ASSERT_EQ(h.timeLimits.state().limits.size(), 1);
    EXPECT_EQ(h.timeLimits.state().limits.first().id, enabled.id);
    EXPECT_EQ(h.popupId(), SessionsPopups::startSession().id());
    EXPECT_FALSE(currentAppGroupEditor(h.viewManager).has_value());

    // An enabled limit older than 15 minutes stays until tomorrow, marked to go.
    h.viewManager.dismissPopup();
    processEvents();
    // Here games is deleted as if from the popup editor. Its schedule goes at once, but its limit
    // stays in the list and is also entered as pending, so both sizes are 1.
    h.factory->makeDeleteAppGroupViewModel(games, AppGroupEditorPlacement::sheet)->confirm();
    EXPECT_TRUE(h.schedules.schedules().isEmpty());
    ASSERT_EQ(h.timeLimits.state().limits.size(), 1);
    EXPECT_EQ(h.timeLimits.state().pending.size(), 1);
}

TEST_F(DeleteAppGroupTest, RemovingAGroupAnyOtherWayTakesItsSchedulesAndLimitsToo)
{
    // Not through the confirmation: straight at the service, as any other caller would.
    const SessionSchedule mine = scheduleOf(social.id, 60);
    const SessionSchedule other = scheduleOf(games.id, 60);
    TimeLimit off = makeLimit(30, TimeLimitMode::soft, social.id);
    off.isActive = false;
    const TimeLimit kept = makeLimit(30, TimeLimitMode::soft, games.id);
    h.install({ mine, other }, { off, kept });

    // remove() alone must take the schedules and limits along. Were that done in confirm(), this
    // path would leave them behind, pointing to a group that no longer exists.
    h.appGroups.remove(social);

    ASSERT_EQ(h.schedules.schedules().size(), 1);
    EXPECT_EQ(h.schedules.schedules().first().id, other.id);
    ASSERT_EQ(h.timeLimits.state().limits.size(), 1);
    EXPECT_EQ(h.timeLimits.state().limits.first().id, kept.id);
}

TEST_F(DeleteAppGroupTest, AFailedDeleteTouchesNothingAndShowsTheError)
{
    const SessionSchedule schedule = scheduleOf(social.id, 60);
    h.install({ schedule }, {});
    AppGroup unknown = blockGroup(QStringLiteral("Gone"));
    unknown.id = social.id;
    // The record vanishes from the store while the service still lists the group, so the delete
    // fails when it reaches the store.
    h.groupStore.groups.removeIf([&](const AppGroup& g) { return g.id == social.id; });
    showAppGroupEditor(h.viewManager, AppGroupEditorTarget::open(social));
    h.viewManager.present(AppGroupsPopups::deleteAppGroup(social, AppGroupEditorPlacement::page));

    h.factory->makeDeleteAppGroupViewModel(social, AppGroupEditorPlacement::page)->confirm();
    processEvents(); // the replacing popup's transition
    // The error sheet takes the confirmation's place in steps: the queued events run first, then
    // the timers, which the test fires by hand. Without both, the popup read next might not be the
    // sheet yet.
    h.navigationTimers.fireAll();
    ASSERT_TRUE(h.viewManager.currentPopup().has_value());
    EXPECT_EQ(h.viewManager.currentPopup()->route(), AppPopup::errorSheetRoute);
    EXPECT_EQ(h.schedules.schedules().size(), 1);
    EXPECT_TRUE(currentAppGroupEditor(h.viewManager).has_value());
    // Still two: the service may drop the group from its list, and the schedules with it, only
    // once the store has accepted the delete.
    EXPECT_EQ(h.appGroups.customGroups().size(), 2);
}

TEST_F(DeleteAppGroupTest, CancelReturnsToTheEditorByPlacement)
{
    // From the popup editor: a fresh editor popup for the stored group.
    h.viewManager.present(AppGroupsPopups::deleteAppGroup(social, AppGroupEditorPlacement::sheet));
    h.factory->makeDeleteAppGroupViewModel(social, AppGroupEditorPlacement::sheet)->cancel();
    processEvents(); // the replacing popup's transition
    h.navigationTimers.fireAll();
    ASSERT_TRUE(h.viewManager.currentPopup().has_value());
    EXPECT_EQ(h.viewManager.currentPopup()->route(), AppGroupsPopups::Id::editAppGroup);
    ASSERT_NE(h.viewManager.currentPopup()->payload<AppGroup>(), nullptr);
    EXPECT_EQ(*h.viewManager.currentPopup()->payload<AppGroup>(), social);
    h.viewManager.dismissPopup();
    processEvents();

    // From the page: only the confirmation closes; the editor target stays.
    const auto target = AppGroupEditorTarget::open(social);
    showAppGroupEditor(h.viewManager, target);
    h.viewManager.present(AppGroupsPopups::deleteAppGroup(social, AppGroupEditorPlacement::page));
    h.factory->makeDeleteAppGroupViewModel(social, AppGroupEditorPlacement::page)->cancel();
    processEvents();
    EXPECT_FALSE(h.viewManager.currentPopup().has_value());
    EXPECT_EQ(currentAppGroupEditor(h.viewManager), std::optional<AppGroupEditorTarget>(target));
    EXPECT_EQ(h.appGroups.customGroups().size(), 2);
}

TEST_F(DeleteAppGroupTest, TheTitleNamesTheGroupAsShown)
{
    EXPECT_EQ(h.factory->makeDeleteAppGroupViewModel(social, AppGroupEditorPlacement::page)->title(),
        QStringLiteral("Delete Social?"));
    AppGroup odd = social;
    // The name holds a placeholder and markup of its own, and both must come out as typed. In Qt a
    // further arg() on the finished text would fill the %1 that came in with the name, so the name
    // has to go in last.
    odd.name = QStringLiteral("%1 <b>x</b>");
    EXPECT_EQ(h.factory->makeDeleteAppGroupViewModel(odd, AppGroupEditorPlacement::page)->title(),
        QStringLiteral("Delete %1 <b>x</b>?"));
}
