/*
 * Pins the values that the shell's navigation is built from: page table rows, popup ids and screen
 * names, editor targets, settings sections, sidebar groups and the version text. The tests build
 * values through the public factories and compare them with literal strings, so renaming an id or
 * a reported screen shows up here. Small helpers make records in which just the fields under test
 * are set, and two fixed UUIDs with their expected text feed the popup ids. The version test is
 * the one that touches process-wide state, and it puts that state back at its end.
 */
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/Schedules/SchedulesPopups.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AppAnalyticsScreen.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/AppVersion.h"
#include "TarnwickApp/Shell/PageTable.h"
#include "TarnwickApp/Shell/SettingsSection.h"
#include "TarnwickApp/Shell/SidebarGroup.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickCore/Uuid.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Contains hex letters, so a test can tell upper-case from lower-case text. The digits of idB look
// the same in both cases and could not show that difference.
const QUuid idA = QUuid(QStringLiteral("{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}"));
const QUuid idB = QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
// The form a UUID takes inside popup ids: upper case, no braces. It is written out by hand, so the
// expected ids do not depend on the conversion being tested.
const QString upperA = QStringLiteral("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D");
const QString upperB = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Stand-ins for the social records the popups carry: what matters here is how the popup reads them.
struct FriendRecord
{
    // The popup ids below are built from this field. The same struct also stands in for the locker
    // given to editLocker.
    QUuid id;
    // Travels with the popup as payload but takes no part in its id.
    QString username;
    bool operator==(const FriendRecord&) const = default;
};

// Unlike FriendRecord this offers its id as a method returning text, which confirmLocker puts
// behind its own prefix, giving "confirm-locker-remove-" and the two UUIDs.
struct LockerRemoval
{
    QUuid lockerId;
    QUuid memberId;
    QString id() const
    {
        // Both UUIDs are needed: with the locker alone, removing two different members of one
        // locker would give the same id, and popups with the same id compare equal.
        return QStringLiteral("remove-") + uuidString(lockerId) + QLatin1Char('-') + uuidString(memberId);
    }
    bool operator==(const LockerRemoval&) const = default;
};

// The other kind of payload for confirmLocker. Its "leave-" prefix keeps it apart from a removal
// in the same locker.
struct LockerLeave
{
    QUuid lockerId;
    QString id() const { return QStringLiteral("leave-") + uuidString(lockerId); }
    bool operator==(const LockerLeave&) const = default;
};

// Calls with the same id and the default name give equal groups, so a test that needs unequal
// groups changes the id or passes another name.
AppGroup group(const QUuid& id, const QString& name = QStringLiteral("Work"))
{
    AppGroup value;
    value.id = id;
    value.name = name;
    return value;
}

// Sets the id and leaves the other fields at their defaults, which is enough because session
// popups take just the id into their own.
LockSession session(const QUuid& id)
{
    LockSession value;
    value.id = id;
    return value;
}

SessionSchedule schedule(const QUuid& id)
{
    SessionSchedule value;
    value.id = id;
    return value;
}

TimeLimit limit(const QUuid& id)
{
    TimeLimit value;
    value.id = id;
    return value;
}

Account account(const QUuid& id, const QString& name)
{
    return Account { id, name, name + QStringLiteral("@example.com"), QString() };
}

// Each call makes a new exception object, so two results are different pointers even for the same
// text. Popups that hold them can therefore be equal only by something other than the error.
std::exception_ptr error(const char* text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

} // namespace

// One id fills three places: for "c" the page id is "c", the title resolves to "c" and the screen
// name is "c_screen". Passing no place, or built as false, keeps the page out of the sidebar.
PageEntry page(const char* id, std::optional<SidebarPlace> place, bool built = true)
{
    return { AppPage(QString::fromLatin1(id)), { "Mac", "", id }, { "Mac", "", "sub" },
        { ShellImage::Source::designIcon, QStringLiteral("Clock") }, QString::fromLatin1(id) + u"_screen",
        place, built };
}

TEST(PageTable, SidebarOrderReplacementScreenNamesAndHeaders)
{
    PageTable table;
    // Position 30 is registered before position 10, so the expected list comes out right only if
    // the table sorts by position.
    table.add(page("c", SidebarPlace { SidebarGroup::habits, 30 }));
    table.add(page("a", SidebarPlace { SidebarGroup::habits, 10 }));
    // Unbuilt or placeless pages have no row; a tie keeps registration order.
    table.add(page("unbuilt", SidebarPlace { SidebarGroup::habits, 5 }, false));
    table.add(page("elsewhere", std::nullopt));
    table.add(page("b1", SidebarPlace { SidebarGroup::habits, 20 }));
    table.add(page("b2", SidebarPlace { SidebarGroup::habits, 20 }));
    table.add(page("first", SidebarPlace { SidebarGroup::main, 0 }));
    // Joins the ids into one string, so a single comparison checks content and order. A group
    // without pages gives an empty string.
    const auto ids = [&](SidebarGroup group) {
        QStringList listed;
        for (const AppPage& p : table.sidebarPages(group))
            listed << p.id();
        return listed.join(u',');
    };
    // Positions 10, 20, 20, 30 give a, b1, b2, c. The unbuilt page has position 5 and would lead
    // the list if it counted.
    EXPECT_EQ(ids(SidebarGroup::habits), QStringLiteral("a,b1,b2,c"));
    EXPECT_EQ(ids(SidebarGroup::main), QStringLiteral("first"));
    EXPECT_TRUE(ids(SidebarGroup::social).isEmpty());

    // A second registration replaces the first, here moving the page to another group.
    table.add(page("a", SidebarPlace { SidebarGroup::social, 1 }));
    // The old row has to leave its former group. If a second registration were just appended, "a"
    // would show up in both groups.
    EXPECT_EQ(ids(SidebarGroup::habits), QStringLiteral("b1,b2,c"));
    EXPECT_EQ(ids(SidebarGroup::social), QStringLiteral("a"));

    // Screen names come from the registration; an unregistered page reports its id.
    EXPECT_EQ(table.analyticsName(AppPage(QStringLiteral("c"))), QStringLiteral("c_screen"));
    // Falling back to the id means a page can be reported before anyone has registered it.
    EXPECT_EQ(table.analyticsName(AppPage(QStringLiteral("nobody"))), QStringLiteral("nobody"));

    // The settings page's header names the open section; other pages show their own subtitle.
    table.add(page("settings", std::nullopt));
    // The page was registered with the subtitle "sub", but for settings the title of the given
    // section takes its place.
    const PageHeaderData settings = table.header(AppPage::settings, SettingsSection::keys);
    EXPECT_EQ(settings.title.resolve(), QStringLiteral("settings"));
    EXPECT_EQ(settings.subtitle, title(SettingsSection::keys));
    // The section argument has no effect on a page other than settings, so callers can pass the
    // current section whatever page is open.
    EXPECT_EQ(table.header(AppPage(QStringLiteral("c")), SettingsSection::keys).subtitle.resolve(),
        QStringLiteral("sub"));
    // For an unregistered page the header has an empty title, while analyticsName falls back to
    // the id.
    EXPECT_TRUE(
        table.header(AppPage(QStringLiteral("nobody")), SettingsSection::keys).title.resolve().isEmpty());
}

// Covers the identity of an editor target: opening twice gives two different targets, copying one
// keeps it the same.
TEST(AppGroupEditorTarget, EveryOpeningIsItsOwnTarget)
{
    // The groups are equal, so the difference has to come from the first member, the id of the
    // opening. This lets the same group be opened again and still count as a change.
    const AppGroupEditorTarget first = AppGroupEditorTarget::open(group(idA));
    const AppGroupEditorTarget second = AppGroupEditorTarget::open(group(idA));
    EXPECT_NE(first, second);
    EXPECT_EQ(first, AppGroupEditorTarget(first));

    // With the same opening id the group still counts: a group against none differs, and so does
    // "Work" against "Play".
    EXPECT_NE((AppGroupEditorTarget { idA, group(idB) }), (AppGroupEditorTarget { idA, std::nullopt }));
    EXPECT_NE((AppGroupEditorTarget { idA, group(idB) }),
        (AppGroupEditorTarget { idA, group(idB, QStringLiteral("Play")) }));

    // The presence of a group decides the screen name: without one the editor creates, with one it
    // edits.
    EXPECT_EQ(AppGroupEditorTarget::open(std::nullopt).analyticsName(), QStringLiteral("create_app_group"));
    EXPECT_EQ(first.analyticsName(), QStringLiteral("edit_app_group"));
}

TEST(AppPopup, IdsScreenNamesAndFullScreen)
{
    // One popup with the id and the screen name expected of it.
    struct Row
    {
        AppPopup popup;
        QString id;
        QString screen;
    };
    // Ids carry the payload's identity, while screen names stay free of it: the code AB12CD34
    // appears in the id but the screen is plain "add_friend". Editors opened without a record end
    // in "new" and report a "create_" screen, with a record they end in its UUID and report
    // "edit_". A mismatch takes its id from the second account, the new one. Joining a locker
    // without a code leaves the id ending in a hyphen.
    const std::vector<Row> rows {
        { AppPopup::errorSheet(error("x")), QStringLiteral("error-sheet"), QStringLiteral("error") },
        { AppPopup::errorFullScreen(error("x")), QStringLiteral("error-fullscreen"),
            QStringLiteral("error") },
        { AccountPopups::accountMismatch(
              account(idB, QStringLiteral("old")), account(idA, QStringLiteral("new"))),
            QStringLiteral("account-mismatch-") + upperA, QStringLiteral("account_mismatch") },
        { SocialPopups::addFriend(QStringLiteral("AB12CD34")), QStringLiteral("add-friend-AB12CD34"),
            QStringLiteral("add_friend") },
        { SocialPopups::removeFriend(FriendRecord { idA, QStringLiteral("kim") }),
            QStringLiteral("remove-friend-") + upperA, QStringLiteral("remove_friend") },
        { AppGroupsPopups::editAppGroup(std::nullopt), QStringLiteral("edit-app-group-new"),
            QStringLiteral("create_app_group") },
        { AppGroupsPopups::editAppGroup(group(idA)), QStringLiteral("edit-app-group-") + upperA,
            QStringLiteral("edit_app_group") },
        { AppGroupsPopups::deleteAppGroup(group(idA), AppGroupEditorPlacement::sheet),
            QStringLiteral("delete-app-group-") + upperA, QStringLiteral("delete_app_group") },
        { SessionsPopups::endSessionConfirm(session(idA)), QStringLiteral("end-session-") + upperA,
            QStringLiteral("end_session_confirmation") },
        { SessionsPopups::emergencyExit(session(idA)), QStringLiteral("emergency-exit-") + upperA,
            QStringLiteral("emergency_exit") },
        { SessionsPopups::sessionEnded(session(idA)), QStringLiteral("session-ended-") + upperA,
            QStringLiteral("session_ended") },
        { SchedulesPopups::editSchedule(std::nullopt), QStringLiteral("edit-schedule-new"),
            QStringLiteral("create_schedule") },
        { SchedulesPopups::editSchedule(schedule(idA)), QStringLiteral("edit-schedule-") + upperA,
            QStringLiteral("edit_schedule") },
        { TimeLimitsPopups::editTimeLimit(std::nullopt), QStringLiteral("edit-time-limit-new"),
            QStringLiteral("create_time_limit") },
        { TimeLimitsPopups::editTimeLimit(limit(idA)), QStringLiteral("edit-time-limit-") + upperA,
            QStringLiteral("edit_time_limit") },
        { TimeLimitsPopups::timeLimitEmergencyExit(limit(idA)),
            QStringLiteral("time-limit-emergency-exit-") + upperA,
            QStringLiteral("time_limit_emergency_exit") },
        { SocialPopups::joinLocker(std::nullopt), QStringLiteral("join-locker-"),
            QStringLiteral("join_locker") },
        { SocialPopups::editLocker(FriendRecord { idA, {} }), QStringLiteral("edit-locker-") + upperA,
            QStringLiteral("edit_locker") },
        { SocialPopups::confirmLocker(LockerRemoval { idA, idB }),
            QStringLiteral("confirm-locker-remove-") + upperA + QLatin1Char('-') + upperB,
            QStringLiteral("confirm_locker") },
        { AccountPopups::signIn(), QStringLiteral("sign-in"), QStringLiteral("sign_in") },
        { AccountPopups::editUsername(), QStringLiteral("edit-username"), QStringLiteral("edit_username") },
        { AccountPopups::editProfilePicture(), QStringLiteral("edit-profile-picture"),
            QStringLiteral("edit_profile_picture") },
        { AccountPopups::signOutConfirmation(), QStringLiteral("sign-out-confirmation"),
            QStringLiteral("sign_out_confirmation") },
        { SessionsPopups::notificationAuth(), QStringLiteral("notification-auth"),
            QStringLiteral("notification_auth") },
        { SocialPopups::inviteFriend(), QStringLiteral("invite-friend"), QStringLiteral("invite_friend") },
        { SessionsPopups::startSession(), QStringLiteral("start-session"), QStringLiteral("start_session") },
        { SocialPopups::createLocker(), QStringLiteral("create-locker"), QStringLiteral("create_locker") },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.popup.id(), row.id);
        // Streams the id so that a failure tells which row it came from.
        EXPECT_EQ(row.popup.analyticsName(), row.screen) << row.id.toStdString();
        // The expected value is worked out from the id, so adding another full-screen popup to the
        // table means widening this condition too.
        EXPECT_EQ(row.popup.isFullScreen(), row.id == QLatin1String("error-fullscreen"))
            << row.id.toStdString();
    }
}

// Equality looks at the id alone, so equal popups may still carry different payloads.
TEST(AppPopup, EqualExactlyWhenTheIdsAre)
{
    // Different exceptions, but both ids are "error-sheet".
    EXPECT_EQ(AppPopup::errorSheet(error("one")), AppPopup::errorSheet(error("two")));
    // The same error text shown in another way has another id.
    EXPECT_NE(AppPopup::errorSheet(error("one")), AppPopup::errorFullScreen(error("one")));
    EXPECT_EQ(AppGroupsPopups::editAppGroup(std::nullopt), AppGroupsPopups::editAppGroup(std::nullopt));
    // No code and an empty code give the same id, so callers may pass either.
    EXPECT_EQ(SocialPopups::addFriend(std::nullopt), SocialPopups::addFriend(QString()));
    EXPECT_EQ(SocialPopups::joinLocker(std::nullopt), SocialPopups::joinLocker(QString()));
    // The existing account is a random one on the second popup. It makes no difference, because
    // the id uses the new account's UUID.
    EXPECT_EQ(
        AccountPopups::accountMismatch(account(idB, QStringLiteral("b")), account(idA, QStringLiteral("a"))),
        AccountPopups::accountMismatch(
            account(QUuid::createUuid(), QStringLiteral("c")), account(idA, QStringLiteral("a"))));
    // The place the deletion was started from is kept in the payload and left out of the id.
    EXPECT_EQ(AppGroupsPopups::deleteAppGroup(group(idA), AppGroupEditorPlacement::page),
        AppGroupsPopups::deleteAppGroup(group(idA), AppGroupEditorPlacement::sheet));
    // These popups share one session, so the prefix alone tells them apart.
    EXPECT_NE(SessionsPopups::endSessionConfirm(session(idA)), SessionsPopups::emergencyExit(session(idA)));
    EXPECT_NE(SessionsPopups::emergencyExit(session(idA)), SessionsPopups::sessionEnded(session(idA)));
    // The ids differ from "leave-" against "remove-" onwards, although both name the same locker.
    EXPECT_NE(SocialPopups::confirmLocker(LockerLeave { idA }),
        SocialPopups::confirmLocker(LockerRemoval { idA, idB }));
    // Ids carry upper-case UUIDs, so the lower-case text of the same id does not match.
    EXPECT_NE(
        AppGroupsPopups::editAppGroup(group(idA)).id(), QStringLiteral("edit-app-group-") + upperA.toLower());
}

// Payloads are read back by type: asking for the held type gives a pointer to it, asking for
// another type gives null.
TEST(AppPopup, CarriesItsPayloadsForThePopupHost)
{
    const AppPopup removal = SocialPopups::removeFriend(FriendRecord { idA, QStringLiteral("kim") });
    EXPECT_EQ(removal.route(), SocialPopups::Id::removeFriend);
    // Stops the test here if the payload is missing, since the next line follows the pointer.
    ASSERT_NE(removal.payload<FriendRecord>(), nullptr);
    EXPECT_EQ(removal.payload<FriendRecord>()->username, QStringLiteral("kim"));
    // Asking for the wrong type is not an error, so a caller has to check the pointer before using
    // it.
    EXPECT_EQ(removal.payload<LockerLeave>(), nullptr);

    // This popup needs two values, so they travel together in one Deletion struct.
    const AppPopup deletion = AppGroupsPopups::deleteAppGroup(group(idA), AppGroupEditorPlacement::sheet);
    ASSERT_NE(deletion.payload<AppGroupsPopups::Deletion>(), nullptr);
    EXPECT_EQ(deletion.payload<AppGroupsPopups::Deletion>()->group, group(idA));
    EXPECT_EQ(deletion.payload<AppGroupsPopups::Deletion>()->from, AppGroupEditorPlacement::sheet);

    const AppPopup mismatch = AccountPopups::accountMismatch(
        account(idB, QStringLiteral("old")), account(idA, QStringLiteral("new")));
    // The argument order matters: the first account becomes existingAccount, the second
    // newAccount.
    ASSERT_NE(mismatch.payload<AccountPopups::Mismatch>(), nullptr);
    EXPECT_EQ(mismatch.payload<AccountPopups::Mismatch>()->existingAccount.username, QStringLiteral("old"));
    EXPECT_EQ(mismatch.payload<AccountPopups::Mismatch>()->newAccount.username, QStringLiteral("new"));
    // An error is set on error popups; for an ordinary popup it is null and must not be rethrown.
    EXPECT_TRUE(AppPopup::errorSheet(error("x")).error());
    EXPECT_FALSE(SessionsPopups::startSession().error());

    // A new record's editor carries no record.
    EXPECT_EQ(SchedulesPopups::editSchedule(std::nullopt).payload<SessionSchedule>(), nullptr);
    EXPECT_EQ(SchedulesPopups::editSchedule(schedule(idA)).payload<SessionSchedule>()->id, idA);
}

// Checks that order, text form, screen name and title key of the sections stay in step.
TEST(SettingsSection, TableAndParsing)
{
    // Written out in full, so adding or moving a section has to be repeated here.
    const std::vector<SettingsSection> order { SettingsSection::general, SettingsSection::notifications,
        SettingsSection::appearance, SettingsSection::account, SettingsSection::keys,
        SettingsSection::privacy, SettingsSection::about };
    EXPECT_EQ(allSettingsSections(), order);
    for (SettingsSection section : order) {
        // Text made by toString has to parse back to the same section.
        EXPECT_EQ(settingsSectionFromString(toString(section)), section);
        EXPECT_EQ(analyticsName(section), QStringLiteral("settings_") + toString(section));
        // The key is built from the section's text form: keys gives "settings.section.keys.title".
        EXPECT_EQ(QString::fromLatin1(title(section).key),
            QStringLiteral("settings.section.%1.title").arg(toString(section)));
    }
    // Parsing is case-sensitive and gives no value for unknown text, so the caller has to handle
    // that case.
    EXPECT_FALSE(settingsSectionFromString(QStringLiteral("Keys")));
    EXPECT_EQ(title(SettingsSection::keys).resolve(), QStringLiteral("keys"));
    // The visible title need not match the text form, which is why titles cannot be used for
    // parsing.
    EXPECT_EQ(title(SettingsSection::about).resolve(), QStringLiteral("Help & About"));
    EXPECT_EQ(icon(SettingsSection::privacy).name, QStringLiteral("lockClosed"));
}

TEST(SidebarGroup, GroupsAndHeadings)
{
    EXPECT_EQ(
        allSidebarGroups(), (std::vector { SidebarGroup::main, SidebarGroup::habits, SidebarGroup::social }));
    // The main group has no heading, so the title is optional and has to be checked before it is
    // read.
    EXPECT_FALSE(title(SidebarGroup::main));
    EXPECT_EQ(title(SidebarGroup::habits)->resolve(), QStringLiteral("Habits"));
    EXPECT_EQ(sidebarGroupFromString(QStringLiteral("social")), SidebarGroup::social);
    // As with sections, the text must match in case.
    EXPECT_FALSE(sidebarGroupFromString(QStringLiteral("Social")));

    // Screens made separately from the same name are equal.
    EXPECT_EQ(AppAnalyticsScreen(QStringLiteral("home")), AppAnalyticsScreen(QStringLiteral("home")));
}

TEST(AppVersion, EnDashWhenUnknown)
{
    const QString dash(QChar(0x2013));
    // The application version belongs to the whole process, so it is kept here to be put back for
    // tests that run later.
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(appVersion(), dash);
    // Relies on the build property not having been set by anything that ran earlier.
    EXPECT_EQ(appBuild(), dash);

    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
    // A QVariant holding a number could be converted to "311", yet the dash is expected: the
    // property has to hold a string to count.
    qApp->setProperty(appBuildProperty, 311); // not text
    EXPECT_EQ(appVersion(), QStringLiteral("2.4.1"));
    EXPECT_EQ(appBuild(), dash);
    qApp->setProperty(appBuildProperty, QStringLiteral("311"));
    EXPECT_EQ(appBuild(), QStringLiteral("311"));

    // Setting an invalid QVariant removes a dynamic property from the object, so later code finds
    // it unset again.
    qApp->setProperty(appBuildProperty, QVariant());
    QCoreApplication::setApplicationVersion(savedVersion);
}

} // namespace tarnwick
