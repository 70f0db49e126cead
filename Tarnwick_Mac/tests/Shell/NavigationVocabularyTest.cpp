/*
 * Pins down the fixed vocabulary of the shell's navigation types: the raw text, analytics names,
 * titles, icons, popup ids and equality rules of pages, popups, settings sections and sidebar
 * groups. Expected values are mostly literals, so renaming or reordering an entry in the tested
 * code fails here until the literal is changed too. Text parsers are checked in both directions,
 * with near-miss spellings that must be refused. Popups are built through their factory functions
 * and read back through id(), analyticsName() and their payload accessors. The last test changes
 * application-wide state and puts it back afterwards.
 */
#include "TarnwickCore/Uuid.h"
#include "Tarnwick_Mac/Shell/AppGroupEditorTarget.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"
#include "Tarnwick_Mac/Shell/AppVersion.h"
#include "Tarnwick_Mac/Shell/MacAnalyticsScreen.h"
#include "Tarnwick_Mac/Shell/PageHeaderData.h"
#include "Tarnwick_Mac/Shell/SettingsSection.h"
#include "Tarnwick_Mac/Shell/SidebarGroup.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Contains hex letters, so its upper-case and lower-case texts differ and a change of case in an
// id shows up. idB is digits only and reads the same either way, so it can't reveal one.
const QUuid idA = QUuid(QStringLiteral("{0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d}"));
const QUuid idB = QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const QString upperA = QStringLiteral("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D");
const QString upperB = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Stand-ins for the social records the popups carry: what matters here is how the popup reads them.
struct FriendRecord
{
    // The popup id is expected to end in this value: removeFriend with idA gives "remove-friend-"
    // followed by upperA.
    QUuid id;
    QString username;
    bool operator==(const FriendRecord&) const = default;
};

// Unlike FriendRecord, this one offers its id as a method returning finished text. confirmLocker
// puts "confirm-locker-" in front of it, so a removal of idB from idA reads
// "confirm-locker-remove-", then upperA, a dash and upperB.
struct LockerRemoval
{
    QUuid lockerId;
    QUuid memberId;
    // Both UUIDs take part, so removing two different members from the same locker gives two
    // different ids.
    QString id() const
    {
        return QStringLiteral("remove-") + uuidString(lockerId) + QLatin1Char('-') + uuidString(memberId);
    }
    bool operator==(const LockerRemoval&) const = default;
};

// The "leave-" prefix keeps leaving a locker apart from removing a member of that same locker; the
// inequality check on confirmLocker below relies on it.
struct LockerLeave
{
    QUuid lockerId;
    QString id() const { return QStringLiteral("leave-") + uuidString(lockerId); }
    bool operator==(const LockerLeave&) const = default;
};

// Sets the id and name and leaves the other members at their defaults. The name can be varied to
// get two groups that share an id but are not equal.
AppGroup group(const QUuid& id, const QString& name = QStringLiteral("Work"))
{
    AppGroup value;
    value.id = id;
    value.name = name;
    return value;
}

// The id is enough here, because the session popups are told apart by their prefix and this id.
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

// Filled by position, so the order of the values matters. The name also goes into the third value,
// which means accounts with different names differ in two places.
Account account(const QUuid& id, const QString& name)
{
    return Account { id, name, name + QStringLiteral("@example.com"), QString() };
}

// Each call creates a new exception object, so when two error popups compare equal it can't be
// because they share a pointer.
std::exception_ptr error(const char* text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

} // namespace

TEST(AppPage, TableOrderRawValuesScreenNamesAndIcons)
{
    // Position counts: entry i must be the raw text of allAppPages()[i]. Adding or moving a page
    // means changing this list, and the count below when the number changes.
    const QStringList raw { QStringLiteral("home"), QStringLiteral("sessions"), QStringLiteral("calendar"),
        QStringLiteral("schedules"), QStringLiteral("timeLimits"), QStringLiteral("appGroups"),
        QStringLiteral("garden"), QStringLiteral("friends"), QStringLiteral("lockers"),
        QStringLiteral("articles"), QStringLiteral("news"), QStringLiteral("tips"), QStringLiteral("packs"),
        QStringLiteral("settings") };
    // Has to be an ASSERT: the loop runs over allAppPages() but indexes raw, so with more pages
    // than entries it would read past the end of the list.
    ASSERT_EQ(allAppPages().size(), 14u);
    for (size_t i = 0; i < allAppPages().size(); ++i) {
        const AppPage page = allAppPages()[i];
        EXPECT_EQ(toString(page), raw[int(i)]);
        EXPECT_EQ(appPageFromString(raw[int(i)]), page);
        // Compares two conditions, so it fails both when the garden icon stops being an app image
        // and when another page's icon becomes one.
        EXPECT_EQ(icon(page).source == ShellImage::Source::appImage, page == AppPage::garden)
            << raw[int(i)].toStdString();
    }
    // Analytics names can't be computed from the raw text. "appGroups" becomes "app_groups" by a
    // change of style, but "garden" reports as "berry_bush" and "packs" as "pobbi_packs".
    EXPECT_EQ(analyticsName(AppPage::appGroups), QStringLiteral("app_groups"));
    EXPECT_EQ(analyticsName(AppPage::timeLimits), QStringLiteral("time_limits"));
    EXPECT_EQ(analyticsName(AppPage::garden), QStringLiteral("berry_bush"));
    EXPECT_EQ(analyticsName(AppPage::packs), QStringLiteral("pobbi_packs"));
    EXPECT_EQ(icon(AppPage::garden).name, QStringLiteral("Berries/fruit-raspberry"));

    // Parsing is exact: the analytics spelling, a different capital letter and empty text all give
    // no page instead of a nearest match.
    for (const char* text : { "time_limits", "TimeLimits", "Home", "" })
        EXPECT_FALSE(appPageFromString(QString::fromLatin1(text))) << text;

    // The settings page repeats its title as its subtitle.
    EXPECT_EQ(subtitle(AppPage::settings), title(AppPage::settings));
    // The key is a C string, so it needs STREQ; EXPECT_EQ would compare the addresses and not the
    // characters.
    EXPECT_STREQ(subtitle(AppPage::settings).key, "page.settings.title");
    EXPECT_EQ(subtitle(AppPage::tips).resolve(), QStringLiteral("Get more out of tarnwick"));
}

TEST(AppGroupEditorTarget, EveryOpeningIsItsOwnTarget)
{
    // Two openings of the same group must differ while a copy stays equal, so what separates them
    // is set by open() and travels with the copy.
    const AppGroupEditorTarget first = AppGroupEditorTarget::open(group(idA));
    const AppGroupEditorTarget second = AppGroupEditorTarget::open(group(idA));
    EXPECT_NE(first, second);
    EXPECT_EQ(first, AppGroupEditorTarget(first));

    // With the same idA on both sides only the group can make the difference, first by being
    // absent and then by its name alone. The extra parentheses are needed because the preprocessor
    // would otherwise split the macro arguments at the commas inside the braces.
    EXPECT_NE((AppGroupEditorTarget { idA, group(idB) }), (AppGroupEditorTarget { idA, std::nullopt }));
    EXPECT_NE((AppGroupEditorTarget { idA, group(idB) }),
        (AppGroupEditorTarget { idA, group(idB, QStringLiteral("Play")) }));

    // The name depends on whether a group was passed: none means creating, one means editing.
    EXPECT_EQ(AppGroupEditorTarget::open(std::nullopt).analyticsName(), QStringLiteral("create_app_group"));
    EXPECT_EQ(first.analyticsName(), QStringLiteral("edit_app_group"));
}

TEST(AppPopup, IdsScreenNamesAndFullScreen)
{
    // One popup with the full id and the analytics name it must produce. The id text also serves
    // as the failure message's label.
    struct Row
    {
        AppPopup popup;
        QString id;
        QString screen;
    };
    // Some rows fix choices that are easy to break. The account mismatch id uses the new account
    // (idA), not the existing one (idB). Editing with nothing passed ends in "new" and reports a
    // "create_" name, but joining a locker without a code leaves the bare prefix "join-locker-".
    // Both error popups report as "error" although their ids differ.
    const std::vector<Row> rows {
        { AppPopup::errorSheet(error("x")), QStringLiteral("error-sheet"), QStringLiteral("error") },
        { AppPopup::errorFullScreen(error("x")), QStringLiteral("error-fullscreen"),
            QStringLiteral("error") },
        { AppPopup::accountMismatch(account(idB, QStringLiteral("old")), account(idA, QStringLiteral("new"))),
            QStringLiteral("account-mismatch-") + upperA, QStringLiteral("account_mismatch") },
        { AppPopup::addFriend(QStringLiteral("AB12CD34")), QStringLiteral("add-friend-AB12CD34"),
            QStringLiteral("add_friend") },
        { AppPopup::removeFriend(FriendRecord { idA, QStringLiteral("kim") }),
            QStringLiteral("remove-friend-") + upperA, QStringLiteral("remove_friend") },
        { AppPopup::editAppGroup(std::nullopt), QStringLiteral("edit-app-group-new"),
            QStringLiteral("create_app_group") },
        { AppPopup::editAppGroup(group(idA)), QStringLiteral("edit-app-group-") + upperA,
            QStringLiteral("edit_app_group") },
        { AppPopup::deleteAppGroup(group(idA), AppGroupEditorPlacement::sheet),
            QStringLiteral("delete-app-group-") + upperA, QStringLiteral("delete_app_group") },
        { AppPopup::endSessionConfirm(session(idA)), QStringLiteral("end-session-") + upperA,
            QStringLiteral("end_session_confirmation") },
        { AppPopup::emergencyExit(session(idA)), QStringLiteral("emergency-exit-") + upperA,
            QStringLiteral("emergency_exit") },
        { AppPopup::sessionEnded(session(idA)), QStringLiteral("session-ended-") + upperA,
            QStringLiteral("session_ended") },
        { AppPopup::editSchedule(std::nullopt), QStringLiteral("edit-schedule-new"),
            QStringLiteral("create_schedule") },
        { AppPopup::editSchedule(schedule(idA)), QStringLiteral("edit-schedule-") + upperA,
            QStringLiteral("edit_schedule") },
        { AppPopup::editTimeLimit(std::nullopt), QStringLiteral("edit-time-limit-new"),
            QStringLiteral("create_time_limit") },
        { AppPopup::editTimeLimit(limit(idA)), QStringLiteral("edit-time-limit-") + upperA,
            QStringLiteral("edit_time_limit") },
        { AppPopup::timeLimitEmergencyExit(limit(idA)), QStringLiteral("time-limit-emergency-exit-") + upperA,
            QStringLiteral("time_limit_emergency_exit") },
        { AppPopup::joinLocker(std::nullopt), QStringLiteral("join-locker-"), QStringLiteral("join_locker") },
        { AppPopup::editLocker(FriendRecord { idA, {} }), QStringLiteral("edit-locker-") + upperA,
            QStringLiteral("edit_locker") },
        { AppPopup::confirmLocker(LockerRemoval { idA, idB }),
            QStringLiteral("confirm-locker-remove-") + upperA + QLatin1Char('-') + upperB,
            QStringLiteral("confirm_locker") },
        { AppPopup::signIn(), QStringLiteral("sign-in"), QStringLiteral("sign_in") },
        { AppPopup::editUsername(), QStringLiteral("edit-username"), QStringLiteral("edit_username") },
        { AppPopup::editProfilePicture(), QStringLiteral("edit-profile-picture"),
            QStringLiteral("edit_profile_picture") },
        { AppPopup::signOutConfirmation(), QStringLiteral("sign-out-confirmation"),
            QStringLiteral("sign_out_confirmation") },
        { AppPopup::notificationAuth(), QStringLiteral("notification-auth"),
            QStringLiteral("notification_auth") },
        { AppPopup::inviteFriend(), QStringLiteral("invite-friend"), QStringLiteral("invite_friend") },
        { AppPopup::startSession(), QStringLiteral("start-session"), QStringLiteral("start_session") },
        { AppPopup::createLocker(), QStringLiteral("create-locker"), QStringLiteral("create_locker") },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.popup.id(), row.id);
        EXPECT_EQ(row.popup.analyticsName(), row.screen) << row.id.toStdString();
        // Among these rows only "error-fullscreen" may be full screen; a new full-screen popup
        // needs this condition widened.
        EXPECT_EQ(row.popup.isFullScreen(), row.id == QLatin1String("error-fullscreen"))
            << row.id.toStdString();
    }
}

TEST(AppPopup, EqualExactlyWhenTheIdsAre)
{
    // The exception isn't part of the id, so two error sheets with different messages count as the
    // same popup.
    EXPECT_EQ(AppPopup::errorSheet(error("one")), AppPopup::errorSheet(error("two")));
    EXPECT_NE(AppPopup::errorSheet(error("one")), AppPopup::errorFullScreen(error("one")));
    EXPECT_EQ(AppPopup::editAppGroup(std::nullopt), AppPopup::editAppGroup(std::nullopt));
    // A missing code and an empty one lead to the same id, so callers may pass either.
    EXPECT_EQ(AppPopup::addFriend(std::nullopt), AppPopup::addFriend(QString()));
    EXPECT_EQ(AppPopup::joinLocker(std::nullopt), AppPopup::joinLocker(QString()));
    // The existing accounts differ here, one with idB and one with a random id. The popups are
    // still equal because only the new account's id enters the popup id.
    EXPECT_EQ(AppPopup::accountMismatch(account(idB, QStringLiteral("b")), account(idA, QStringLiteral("a"))),
        AppPopup::accountMismatch(
            account(QUuid::createUuid(), QStringLiteral("c")), account(idA, QStringLiteral("a"))));
    // The placement is carried as a payload but left out of the id, so it doesn't affect equality.
    EXPECT_EQ(AppPopup::deleteAppGroup(group(idA), AppGroupEditorPlacement::page),
        AppPopup::deleteAppGroup(group(idA), AppGroupEditorPlacement::sheet));
    // All three popups here hold the same session, so the prefix alone keeps them apart.
    EXPECT_NE(AppPopup::endSessionConfirm(session(idA)), AppPopup::emergencyExit(session(idA)));
    EXPECT_NE(AppPopup::emergencyExit(session(idA)), AppPopup::sessionEnded(session(idA)));
    EXPECT_NE(
        AppPopup::confirmLocker(LockerLeave { idA }), AppPopup::confirmLocker(LockerRemoval { idA, idB }));
    // Ids carry upper-case UUIDs, so the lower-case text of the same id does not match.
    EXPECT_NE(AppPopup::editAppGroup(group(idA)).id(), QStringLiteral("edit-app-group-") + upperA.toLower());
}

TEST(AppPopup, CarriesItsPayloadsForThePopupHost)
{
    const AppPopup removal = AppPopup::removeFriend(FriendRecord { idA, QStringLiteral("kim") });
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(removal.record<FriendRecord>(), nullptr);
    EXPECT_EQ(removal.record<FriendRecord>()->username, QStringLiteral("kim"));
    // Asking for a type other than the stored one gives null, so a host can probe for a record
    // type before using it.
    EXPECT_EQ(removal.record<LockerLeave>(), nullptr);

    const AppPopup deletion = AppPopup::deleteAppGroup(group(idA), AppGroupEditorPlacement::sheet);
    EXPECT_EQ(deletion.appGroup(), group(idA));
    EXPECT_EQ(deletion.placement(), AppGroupEditorPlacement::sheet);

    // The popup id holds only the new account's id, so it can't show whether both accounts
    // arrived. Reading both names back proves that, and that the arguments go existing first, new
    // second.
    const AppPopup mismatch
        = AppPopup::accountMismatch(account(idB, QStringLiteral("old")), account(idA, QStringLiteral("new")));
    EXPECT_EQ(mismatch.existingAccount()->username, QStringLiteral("old"));
    EXPECT_EQ(mismatch.newAccount()->username, QStringLiteral("new"));
    EXPECT_TRUE(AppPopup::errorSheet(error("x")).error());
}

TEST(SettingsSection, TableAndParsing)
{
    const std::vector<SettingsSection> order { SettingsSection::general, SettingsSection::notifications,
        SettingsSection::appearance, SettingsSection::account, SettingsSection::keys,
        SettingsSection::privacy, SettingsSection::about };
    // Fixes both the number and the order of the sections, which lets the loop below stand for the
    // complete table.
    EXPECT_EQ(allSettingsSections(), order);
    for (SettingsSection section : order) {
        EXPECT_EQ(settingsSectionFromString(toString(section)), section);
        // Unlike page names, section names follow a rule: "keys" gives "settings_keys" for
        // analytics and "settings.section.keys.title" as the title key. A new section has to fit
        // both patterns.
        EXPECT_EQ(analyticsName(section), QStringLiteral("settings_") + toString(section));
        EXPECT_EQ(QString::fromLatin1(title(section).key),
            QStringLiteral("settings.section.%1.title").arg(toString(section)));
    }
    EXPECT_FALSE(settingsSectionFromString(QStringLiteral("Keys")));
    EXPECT_EQ(title(SettingsSection::keys).resolve(), QStringLiteral("keys"));
    EXPECT_EQ(title(SettingsSection::about).resolve(), QStringLiteral("Help & About"));
    EXPECT_EQ(icon(SettingsSection::privacy).name, QStringLiteral("lockClosed"));
}

TEST(SidebarGroupAndHeader, GroupsHeadingsAndPageHeaders)
{
    EXPECT_EQ(
        allSidebarGroups(), (std::vector { SidebarGroup::main, SidebarGroup::habits, SidebarGroup::social }));
    // The main group has no heading, so title() returns an optional that callers must check before
    // resolving.
    EXPECT_FALSE(title(SidebarGroup::main));
    EXPECT_EQ(title(SidebarGroup::habits)->resolve(), QStringLiteral("Habits"));
    EXPECT_EQ(sidebarGroupFromString(QStringLiteral("social")), SidebarGroup::social);
    EXPECT_FALSE(sidebarGroupFromString(QStringLiteral("Social")));

    // On the settings page the header's subtitle is the title of the open section. For home the
    // section passed in is ignored and the page's own subtitle is used.
    const PageHeaderData settings = PageHeaderData::forPage(AppPage::settings, SettingsSection::keys);
    EXPECT_EQ(settings.title, title(AppPage::settings));
    EXPECT_EQ(settings.subtitle, title(SettingsSection::keys));
    EXPECT_EQ(
        PageHeaderData::forPage(AppPage::home, SettingsSection::keys).subtitle, subtitle(AppPage::home));

    EXPECT_EQ(MacAnalyticsScreen(QStringLiteral("home")), MacAnalyticsScreen(QStringLiteral("home")));
}

TEST(AppVersion, EnDashWhenUnknown)
{
    const QString dash(QChar(0x2013));
    // The version and the build property belong to the application object shared by the tests in
    // this process, so the old version is kept to be restored at the end.
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(appVersion(), dash);
    // Relies on the build property not holding text yet when this test starts.
    EXPECT_EQ(appBuild(), dash);

    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
    // QVariant could convert this integer to "311", so the dash expected below shows that
    // appBuild() looks at the stored type and doesn't convert.
    qApp->setProperty(appBuildProperty, 311); // not text
    EXPECT_EQ(appVersion(), QStringLiteral("2.4.1"));
    EXPECT_EQ(appBuild(), dash);
    qApp->setProperty(appBuildProperty, QStringLiteral("311"));
    EXPECT_EQ(appBuild(), QStringLiteral("311"));

    // Setting an invalid QVariant removes a dynamic property. The checks above are EXPECTs, which
    // don't end the test, so this cleanup also runs after one of them fails.
    qApp->setProperty(appBuildProperty, QVariant());
    QCoreApplication::setApplicationVersion(savedVersion);
}

} // namespace tarnwick
