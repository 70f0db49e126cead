/*
 * Tests the editor for one app group, from the empty draft through naming it, choosing apps and
 * adding websites to saving, closing or asking for deletion. The editors of a test share the
 * services and view manager of one world, so a save goes through the group service and its effects
 * are read back there. Installed apps arrive after loadInstalledApps() and a run of the event
 * loop. The placement an editor is built with decides how it goes away: a sheet closes its popup,
 * a page clears the editor target.
 */
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"

#include "AppGroupsScreensSamples.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupError.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The default app matters: a block list with nothing to block can't be saved, so a group made here
// has something to block unless a test passes an empty list.
AppGroup ownGroup(QString name, QList<GroupApp> apps = { app("chat", "Chat") })
{
    AppGroup group = blockGroup(std::move(name));
    group.apps = std::move(apps);
    return group;
}

class EditAppGroupViewModelTest : public ::testing::Test
{
public:
    AppGroup social = ownGroup(QStringLiteral("Social"));
    AppGroupsWorld h { { social } };

    std::unique_ptr<EditAppGroupViewModel> editor(std::optional<AppGroup> group = std::nullopt,
        AppGroupEditorPlacement placement = AppGroupEditorPlacement::sheet)
    {
        return h.factory->makeEditAppGroupViewModel(std::move(group), placement);
    }

    // Gives the kind of group error on the error sheet, or nothing when no popup is shown, another
    // popup is, or the error is of another type. It reads the view manager as it stands and runs
    // no events, so a caller with a popup change pending must run them first.
    std::optional<AppGroupError::Kind> shownGroupError() const
    {
        const auto& popup = h.viewManager.currentPopup();
        if (!popup || popup->route() != AppPopup::errorSheetRoute)
            return std::nullopt;
        // An exception_ptr can't be asked for its type, so the error is thrown again and sorted by
        // the catch clauses. The route check comes first because rethrow_exception needs a
        // non-null pointer. The catch-all turns other errors into an empty result instead of
        // letting them end the test.
        try {
            std::rethrow_exception(popup->error());
        } catch (const AppGroupError& error) {
            return error.kind();
        } catch (...) { }
        return std::nullopt;
    }
};

QStringList ids(const QList<GroupApp>& apps)
{
    QStringList result;
    for (const GroupApp& a : apps)
        result.append(a.bundleID);
    return result;
}

} // namespace

TEST_F(EditAppGroupViewModelTest, ANewGroupStartsAsAnEmptyBlockListWithWebsitesOn)
{
    const auto model = editor();
    const auto& s = model->state();
    EXPECT_TRUE(model->isNew());
    EXPECT_EQ(s.blockType, AppGroupBlockingType::block);
    EXPECT_TRUE(s.blocksWebsites);
    EXPECT_TRUE(s.isLoadingApps);
    EXPECT_EQ(s.title, QString());
    EXPECT_FALSE(s.canSave);
    model->setName(QStringLiteral("Games"));
    EXPECT_EQ(model->state().title, QStringLiteral("Games"));

    // A draft of a new group gets a new id each time; its name is trimmed.
    model->setName(QStringLiteral("  Games \n"));
    const AppGroup a = model->draftGroup();
    EXPECT_NE(a.id, model->draftGroup().id);
    EXPECT_EQ(a.name, QStringLiteral("Games"));
    EXPECT_EQ(a.createdAt, h.clock.now());
}

TEST_F(EditAppGroupViewModelTest, CanSaveFollowsTheRulesInOrder)
{
    // Exactly at the limit. With two spaces before and one after, the text is 33 characters long
    // but trims to 30 and passes; with one more letter it is 31 and fails.
    const QString thirty(30, QLatin1Char('a'));
    struct Case
    {
        const char* what;
        QString name;
        AppGroupBlockingType type;
        QList<GroupApp> apps;
        QStringList websites;
        bool blocksWebsites;
        bool expected;
    };
    using T = AppGroupBlockingType;
    const QList<GroupApp> one { app("mail", "Mail") };
    const QStringList site { QStringLiteral("news.example") };
    // Rows about the name use an allow list, which may be saved with nothing chosen, so the name
    // alone decides them. Rows about content use the free name Games; a block list there needs an
    // app, or a website with the switch on.
    const QList<Case> cases {
        { "named block list with an app", QStringLiteral("Games"), T::block, one, {}, true, true },
        { "empty name", QString(), T::allow, {}, {}, true, false },
        { "spaces and newlines only", QStringLiteral(" \n\t "), T::allow, {}, {}, true, false },
        { "30 characters with spaces around", QStringLiteral("  ") + thirty + QStringLiteral(" "), T::allow,
            {}, {}, true, true },
        { "31 characters", thirty + QLatin1Char('b'), T::allow, {}, {}, true, false },
        { "30 emoji count as 30", QString(30, QChar(0x263A)), T::allow, {}, {}, true, true },
        { "block list with nothing", QStringLiteral("Games"), T::block, {}, {}, true, false },
        { "websites listed but switched off", QStringLiteral("Games"), T::block, {}, site, false, false },
        { "websites listed and on", QStringLiteral("Games"), T::block, {}, site, true, true },
        { "allow list with nothing chosen", QStringLiteral("Games"), T::allow, {}, {}, false, true },
        { "another group's name in other case and spaces", QStringLiteral("  sOCIAL "), T::allow, {}, {},
            true, false },
        { "a preset's name", QStringLiteral("distractions"), T::allow, {}, {}, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto model = editor();
        model->setName(c.name);
        model->setBlockType(c.type);
        for (const GroupApp& a : c.apps)
            model->toggleApp(a.bundleID, a.name);
        for (const QString& w : c.websites) {
            model->setWebsiteInput(w);
            model->addWebsite();
        }
        model->setBlocksWebsites(c.blocksWebsites);
        EXPECT_EQ(model->state().canSave, c.expected);
    }
}

TEST_F(EditAppGroupViewModelTest, OwnAndAlwaysAllowedNamesAreNeverTaken)
{
    // The clash check leaves out the group being edited, or Social could not be saved again under
    // its own name. The name of another group or of a preset still clashes.
    const auto own = editor(social);
    EXPECT_FALSE(own->state().isNameTaken);
    EXPECT_TRUE(own->state().canSave);
    own->setName(QStringLiteral("Distractions"));
    EXPECT_TRUE(own->state().isNameTaken);
    EXPECT_FALSE(own->state().canSave);

    // Exceptions are exempt: the title stays the preset's localised name whatever is typed, so a
    // typed name can't clash.
    const auto exceptions = editor(h.appGroups.exceptionsGroup());
    exceptions->setName(QStringLiteral("Social"));
    EXPECT_FALSE(exceptions->state().isNameTaken);
    EXPECT_EQ(exceptions->state().title, PresetAppGroup::exceptions().localizedName());

    // A group saved elsewhere while the editor is open takes its name.
    const auto fresh = editor();
    fresh->setName(QStringLiteral("Games"));
    fresh->setBlockType(AppGroupBlockingType::allow);
    ASSERT_TRUE(fresh->state().canSave);
    // Attached after the edits, so the one signal counted is the editor's answer to the save made
    // elsewhere. The names games and Games clash because case is ignored.
    QSignalSpy spy(fresh.get(), &EditAppGroupViewModel::stateChanged);
    h.appGroups.save(ownGroup(QStringLiteral("games")));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(fresh->state().isNameTaken);
    EXPECT_FALSE(fresh->state().canSave);
}

TEST_F(EditAppGroupViewModelTest, WebsitesAreNormalisedAndCheckedInPlace)
{
    struct Case
    {
        const char* input;
        std::optional<const char*> added; // nothing: refused
    };
    const QList<Case> cases {
        { "HTTPS://www.Example.com/path?q=1", "example.com" },
        { "  news.example.org  ", "news.example.org" },
        { "http://sub-domain.example.co", "sub-domain.example.co" },
        { "localhost", std::nullopt },
        { "example.c", std::nullopt },
        { "-bad.example.com", std::nullopt },
        { "bad-.example.com", std::nullopt },
        { "under_score.com", std::nullopt },
        { "", std::nullopt },
        { "example.com\n", "example.com" },
        { "exa mple.com", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto model = editor();
        model->setWebsiteInput(QString::fromUtf8(c.input));
        model->addWebsite();
        const auto& s = model->state();
        if (c.added) {
            EXPECT_EQ(s.websites, QStringList { QString::fromUtf8(*c.added) });
            EXPECT_FALSE(s.websiteError);
            EXPECT_EQ(s.websiteInput, QString());
        } else {
            EXPECT_TRUE(s.websites.isEmpty());
            EXPECT_TRUE(s.websiteError);
            EXPECT_EQ(s.websiteInput, QString::fromUtf8(c.input));
        }
    }
}

TEST_F(EditAppGroupViewModelTest, ADuplicateSiteClearsTheInputAndErrorOnly)
{
    const auto model = editor();
    model->setWebsiteInput(QStringLiteral("example.com"));
    model->addWebsite();
    model->setWebsiteInput(QStringLiteral("nope"));
    model->addWebsite();
    ASSERT_TRUE(model->state().websiteError);
    // Normalises to example.com, which is already listed. That isn't an error: the list stays as
    // it is, while the input and the error left by the refused entry are cleared. The comparison
    // must therefore come after the normalising.
    model->setWebsiteInput(QStringLiteral("www.EXAMPLE.com"));
    model->addWebsite();
    EXPECT_EQ(model->state().websites, QStringList { QStringLiteral("example.com") });
    EXPECT_FALSE(model->state().websiteError);
    EXPECT_EQ(model->state().websiteInput, QString());

    model->setWebsiteInput(QStringLiteral("other.com"));
    model->addWebsite();
    model->removeWebsite(QStringLiteral("example.com"));
    EXPECT_EQ(model->state().websites, QStringList { QStringLiteral("other.com") });
}

TEST_F(EditAppGroupViewModelTest, VisibleAppsListChosenFirstThenInstalledFilteredBySearch)
{
    h.installedApps.apps = { app("browser", "Browser"), app("chat", "Chat"), app("mail", "Mail"),
        app("music", "Music Player") };
    const auto model = editor();
    // The app with the id picked isn't installed, so it is listed only because it was chosen. Both
    // choices are made before the scan, and the finished list puts them on top in the order
    // chosen, followed by the other installed apps without a second mail.
    model->toggleApp(QStringLiteral("picked"), QStringLiteral("Picked From Disk"));
    model->toggleApp(QStringLiteral("mail"), QStringLiteral("Mail"));
    model->loadInstalledApps();
    processEvents();
    EXPECT_FALSE(model->state().isLoadingApps);
    EXPECT_EQ(
        ids(model->state().visibleInstalledApps), texts({ "picked", "mail", "browser", "chat", "music" }));

    model->setAppSearch(QStringLiteral("  \t"));
    EXPECT_EQ(model->state().visibleInstalledApps.size(), 5);
    // Trimmed and compared without case, m is found in Picked From Disk, Mail and Music Player,
    // but not in Browser or Chat.
    model->setAppSearch(QStringLiteral(" M "));
    EXPECT_EQ(
        ids(model->state().visibleInstalledApps), texts({ "picked", "mail", "music" })); // "Picked From Disk"
    model->setAppSearch(QStringLiteral("PICKED"));
    EXPECT_EQ(ids(model->state().visibleInstalledApps), texts({ "picked" }));
    model->setAppSearch(QStringLiteral("chat.bundle"));
    EXPECT_TRUE(model->state().visibleInstalledApps.isEmpty()); // the identifier is not searched
    model->setAppSearch(QString());

    // Unchosen, the picked app leaves the list; the installed one stays under the pointer, and goes back
    // to its place when the list is built anew.
    model->toggleApp(QStringLiteral("picked"), QStringLiteral("Picked From Disk"));
    model->toggleApp(QStringLiteral("mail"), QStringLiteral("Mail"));
    EXPECT_EQ(ids(model->state().visibleInstalledApps), texts({ "mail", "browser", "chat", "music" }));
    // The search is already empty here, so it is changed and changed back to have the list built
    // again. With nothing chosen any more, mail returns to its installed place between chat and
    // music.
    model->setAppSearch(QStringLiteral("a"));
    model->setAppSearch(QString());
    EXPECT_EQ(ids(model->state().visibleInstalledApps), texts({ "browser", "chat", "mail", "music" }));
}

// Picking an app (or unpicking it) never moves its row: the user's pointer stays on the app just clicked.
TEST_F(EditAppGroupViewModelTest, PickingAnAppLeavesEveryRowInPlace)
{
    h.installedApps.apps = { app("browser", "Browser"), app("chat", "Chat"), app("mail", "Mail") };
    const auto model = editor();
    model->loadInstalledApps();
    processEvents();
    const QStringList before = ids(model->state().visibleInstalledApps);
    for (const char* id : { "mail", "chat", "mail", "browser" }) {
        model->toggleApp(QString::fromLatin1(id), QString::fromLatin1(id));
        EXPECT_EQ(ids(model->state().visibleInstalledApps), before) << id;
    }
    model->removeApp(QStringLiteral("browser"));
    EXPECT_EQ(ids(model->state().visibleInstalledApps), before);
    // The toggles mail, chat, mail, browser left chat and browser chosen, and removeApp() took
    // browser away. The name is the lower-case text passed to toggleApp(), not Chat from the scan,
    // so the editor keeps the name it was given.
    EXPECT_EQ(model->state().apps, (QList<GroupApp> { app("chat", "chat") }));
}

TEST_F(EditAppGroupViewModelTest, APickedAppIsNeverListedTwice)
{
    const QUrl first = QUrl::fromLocalFile(QStringLiteral("/apps/first.desktop"));
    const QUrl again = QUrl::fromLocalFile(QStringLiteral("/apps/again.desktop"));
    const QUrl chosen = QUrl::fromLocalFile(QStringLiteral("/apps/chat.desktop"));
    const QUrl unusable = QUrl::fromLocalFile(QStringLiteral("/apps/broken.desktop"));
    // Two files lead to the id editor and one to chat, which social already has; broken.desktop
    // leads to no app. Four picks therefore add a single app, and the first name, Editor, wins
    // over Editor Copy.
    h.installedApps.picked = { { first, app("editor", "Editor") }, { again, app("editor", "Editor Copy") },
        { chosen, app("chat", "Chat") } };
    h.installedApps.apps = { app("editor", "Editor"), app("chat", "Chat") };
    const auto model = editor(social);
    model->loadInstalledApps();
    processEvents();
    model->addPickedApps({ first, unusable, again, chosen });
    EXPECT_EQ(model->state().apps, (QList<GroupApp> { app("chat", "Chat"), app("editor", "Editor") }));
    EXPECT_EQ(ids(model->state().visibleInstalledApps), texts({ "chat", "editor" }));

    // A stored group that lists an app twice: toggling drops one, removing drops both.
    AppGroup twice = social;
    // From chat, mail, chat a toggle takes out the first chat and leaves mail, chat; removeApp()
    // takes out both and leaves mail. Each runs in its own editor, as the toggle has already
    // changed the first editor's copy.
    twice.apps = { app("chat", "Chat"), app("mail", "Mail"), app("chat", "Chat") };
    const auto other = editor(twice);
    other->toggleApp(QStringLiteral("chat"), QStringLiteral("Chat"));
    EXPECT_EQ(ids(other->state().apps), texts({ "mail", "chat" }));
    const auto third = editor(twice);
    third->removeApp(QStringLiteral("chat"));
    EXPECT_EQ(ids(third->state().apps), texts({ "mail" }));
}

TEST_F(EditAppGroupViewModelTest, ALateScanForAClosedEditorIsDropped)
{
    h.installedApps.apps = { app("mail", "Mail") };
    auto model = editor();
    model->loadInstalledApps();
    // The editor goes after the scan was asked for and before the event loop delivers the result.
    // A callback that held a bare pointer to the model would then reach a destroyed object.
    model.reset();
    processEvents(); // nothing to touch: no crash
    SUCCEED();
}

TEST_F(EditAppGroupViewModelTest, SaveClosesTheEditorByPlacement)
{
    // In a popup: the popup closes and the next waiting one shows.
    h.viewManager.present(AppGroupsPopups::editAppGroup(std::nullopt));
    h.viewManager.present(SessionsPopups::startSession());
    const auto sheet = editor(std::nullopt, AppGroupEditorPlacement::sheet);
    sheet->setName(QStringLiteral("Games"));
    sheet->toggleApp(QStringLiteral("game"), QStringLiteral("Game"));
    sheet->save();
    EXPECT_EQ(h.popupId(), SessionsPopups::startSession().id());
    ASSERT_EQ(h.appGroups.customGroups().size(), 2);
    EXPECT_EQ(h.appGroups.customGroups().last().name, QStringLiteral("Games"));

    // On the page: the target is cleared.
    showAppGroupEditor(h.viewManager, AppGroupEditorTarget::open(social));
    const auto page = editor(social, AppGroupEditorPlacement::page);
    page->setName(QStringLiteral("Social media"));
    page->save();
    EXPECT_FALSE(currentAppGroupEditor(h.viewManager).has_value());
    EXPECT_EQ(h.appGroups.customGroups().first().name, QStringLiteral("Social media"));
}

TEST_F(EditAppGroupViewModelTest, ARefusedSaveShowsTheServiceErrorInItsOrderAndKeepsTheEditor)
{
    showAppGroupEditor(h.viewManager, AppGroupEditorTarget::open(std::nullopt));
    const auto model = editor(std::nullopt, AppGroupEditorPlacement::page);

    // Taken and nothing to block: the service reports invalid first.
    model->setName(QStringLiteral("social"));
    // save() doesn't hold back while canSave is false; it asks the service and shows the answer,
    // so the order of the service's own checks decides which error the user sees.
    model->save();
    EXPECT_EQ(shownGroupError(), AppGroupError::Kind::invalid);
    h.viewManager.dismissPopup();
    processEvents();

    model->toggleApp(QStringLiteral("game"), QStringLiteral("Game"));
    model->save();
    EXPECT_EQ(shownGroupError(), AppGroupError::Kind::nameTaken);
    EXPECT_TRUE(currentAppGroupEditor(h.viewManager).has_value());
    EXPECT_EQ(model->state().name, QStringLiteral("social"));
    EXPECT_EQ(h.appGroups.customGroups().size(), 1);
}

TEST_F(EditAppGroupViewModelTest, CloseAndDeleteRequestFollowThePlacement)
{
    h.viewManager.present(AppGroupsPopups::editAppGroup(social));
    h.viewManager.present(SessionsPopups::startSession());
    editor(social, AppGroupEditorPlacement::sheet)->close();
    EXPECT_EQ(h.popupId(), SessionsPopups::startSession().id());
    h.viewManager.dismissPopup();
    processEvents();

    showAppGroupEditor(h.viewManager, AppGroupEditorTarget::open(social));
    const auto page = editor(social, AppGroupEditorPlacement::page);
    // The deletion popup carries the placement along with the group, so that cancelling there can
    // lead back to the right kind of editor.
    page->requestDelete();
    ASSERT_TRUE(h.viewManager.currentPopup().has_value());
    EXPECT_EQ(h.viewManager.currentPopup()->route(), AppGroupsPopups::Id::deleteAppGroup);
    const auto* deletion = h.viewManager.currentPopup()->payload<AppGroupsPopups::Deletion>();
    ASSERT_NE(deletion, nullptr);
    EXPECT_EQ(deletion->from, AppGroupEditorPlacement::page);
    EXPECT_EQ(deletion->group.id, social.id);
    h.viewManager.dismissPopup();
    processEvents();
    page->close();
    EXPECT_FALSE(currentAppGroupEditor(h.viewManager).has_value());

    // A new group has nothing stored to delete, so the request shows no confirmation.
    editor()->requestDelete();
    EXPECT_FALSE(h.viewManager.currentPopup().has_value());
}
