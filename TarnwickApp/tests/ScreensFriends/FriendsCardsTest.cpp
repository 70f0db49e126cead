// The session cards of a friend's detail, the session status pill and the invite card of the friends page.
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Friends/FriendInviteCardView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionCardView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionStatusPillView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickApp/Screens/Friends/InviteFriendView.h"
#include "TarnwickApp/testing/FriendsWorld.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/SessionTimerPillView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnwick;
using fakes::FriendsWorld;

namespace {

// Reads the text of a named part below root, which must not be null. A part that is itself a label
// gives its full text, and a container gives the texts of its labels joined by spaces. A missing
// part gives an empty string, so the tests can compare "not there" with an expected empty text.
QString cardLabelText(QWidget* root, const QString& partName)
{
    QWidget* part = root->findChild<QWidget*>(partName);
    if (!part)
        return QString();
    if (auto* label = qobject_cast<ThemedLabel*>(part))
        return label->fullText();
    QStringList texts;
    for (auto* label : part->findChildren<ThemedLabel*>())
        texts << label->fullText();
    return texts.join(u' ');
}

// One session and what its card must show. The rows fill the members by position, so a new member
// has to be added to each row in the same place.
struct SessionCardCase
{
    const char* what;
    // Relative to now, in seconds; no end: still running.
    qint64 startSecs;
    std::optional<qint64> endSecs;
    // In minutes: 25 is shown as "25m" and 60 as "1h".
    std::optional<int> goal;
    SocialSessionType type;
    // The activity pill is expected exactly when this is set.
    std::optional<SessionActivityCategory> activity;
    QString title;
    QString firstPill; // the item pill's, the lock pill's or the unavailable text
    QString goalText; // empty: no goal pill
    QString hitText; // empty: no hit pill
    // True expects the timer and no date range, false the reverse.
    bool timer;
};

} // namespace

// Builds one card per row and checks both the parts it must have and the parts it must leave out.
TEST(FriendSessionCardTest, EachKindOfSessionShowsItsOwnPills)
{
    FriendsWorld world;
    const SocialSessionAppLockData lock { 1200, AppGroupBlockingType::block };
    // The first two rows sit on either side of the goal: 24 * 60 + 59 = 1499 seconds miss 25
    // minutes (1500 seconds), and exactly 1500 hit it, so rounding to the nearest minute would
    // break the first. Without a goal a finished session shows its length, 47m, in the goal pill.
    // A session still running after 2 hours with a 60 minute goal already reads "Goal Hit" and
    // shows a range in place of the timer.
    const QList<SessionCardCase> cases {
        { "finished a second short of its goal", -3600, -3600 + 24 * 60 + 59, 25,
            SocialSessionType::tarnwick(), SessionActivityCategory::reading,
            QStringLiteral("tarnwick Session"), QStringLiteral("Phone"), QStringLiteral("25m"),
            QStringLiteral("Goal Missed"), false },
        { "finished exactly at its goal", -3600, -3600 + 25 * 60, 25, SocialSessionType::tarnwick(),
            std::nullopt, QStringLiteral("tarnwick Session"), QStringLiteral("Phone"), QStringLiteral("25m"),
            QStringLiteral("Goal Hit"), false },
        { "finished without a goal", -3600, -3600 + 47 * 60, std::nullopt, SocialSessionType::tarnwick(),
            std::nullopt, QStringLiteral("tarnwick Session"), QStringLiteral("Phone"), QStringLiteral("47m"),
            QString(), false },
        { "an app lock running short of its goal", -30 * 60, std::nullopt, 60,
            SocialSessionType::appLock(lock), SessionActivityCategory::exercise,
            QStringLiteral("key Session"), QStringLiteral("Block 1200"), QString(), QString(), true },
        { "an app lock without data past its goal", -2 * 3600, std::nullopt, 60, SocialSessionType::appLock(),
            std::nullopt, QStringLiteral("key Session"), QStringLiteral("App lock data unavailable"),
            QStringLiteral("1h"), QStringLiteral("Goal Hit"), false },
        { "running without a goal", -10 * 60, std::nullopt, std::nullopt, SocialSessionType::tarnwick(),
            std::nullopt, QStringLiteral("tarnwick Session"), QStringLiteral("Phone"), QString(), QString(),
            true },
    };
    for (const SessionCardCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Read once per row, so that start and end are offsets from the same instant.
        const QDateTime now = world.clock.now();
        // The end is wrapped in std::optional because a plain QDateTime and std::nullopt have no
        // common type for the conditional.
        const SocialSessionEntry entry(now.addSecs(c.startSecs),
            c.endSecs ? std::optional(now.addSecs(*c.endSecs)) : std::nullopt, c.goal, c.type,
            ItemCategory::phone, c.activity);
        FriendSessionCardView card(entry, world.ticks, world.clock);
        auto* settings = card.findChild<SettingsCardView*>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->title()->fullText(), c.title);
        // The three parts exclude one another, so their texts are joined: an absent one adds
        // nothing, and a second one shown by mistake would lengthen the text and fail the
        // comparison.
        const QString first = cardLabelText(&card, FriendsIds::sessionItemPill)
            + cardLabelText(&card, FriendsIds::sessionAppLockPill)
            + cardLabelText(&card, FriendsIds::sessionAppLockUnavailable);
        EXPECT_EQ(first, c.firstPill);
        // findChild() also finds hidden widgets, so this asks that the pill does not exist at all,
        // not merely that it is out of sight.
        EXPECT_EQ(
            card.findChild<QWidget*>(FriendsIds::sessionActivityPill) != nullptr, c.activity.has_value());
        EXPECT_EQ(cardLabelText(&card, FriendsIds::sessionGoalPill), c.goalText);
        EXPECT_EQ(cardLabelText(&card, FriendsIds::sessionGoalHit), c.hitText);
        auto* timer = card.findChild<SessionTimerPillView*>(FriendsIds::sessionTimer);
        EXPECT_EQ(timer != nullptr, c.timer);
        if (timer) {
            // Without a goal there is nothing to count towards, so the timer shows the infinite
            // icon; the app lock row with its 60 minute goal must not.
            EXPECT_EQ(timer->showsInfiniteIcon(), !c.goal.has_value());
        }
        // A range shows exactly when the timer does not.
        EXPECT_EQ(card.findChild<QWidget*>(FriendsIds::sessionDateRange) == nullptr, c.timer);
    }
}

TEST(FriendSessionCardTest, OnlyTheStartDecidesTodayInTheRange)
{
    // A fixed local time, so the result does not depend on the day the test runs.
    const QDateTime now(QDate(2027, 3, 3), QTime(10, 0), Qt::LocalTime);
    // Five past midnight on the same date is the early edge of "Today".
    EXPECT_EQ(FriendSessionCardView::dayText(QDateTime(QDate(2027, 3, 3), QTime(0, 5), Qt::LocalTime), now),
        QStringLiteral("Today"));
    // Began yesterday before midnight and ended today: yesterday's day and month.
    const QString yesterday
        = FriendSessionCardView::dayText(QDateTime(QDate(2027, 3, 2), QTime(23, 30), Qt::LocalTime), now);
    EXPECT_NE(yesterday, QStringLiteral("Today"));
    EXPECT_TRUE(yesterday.contains(QStringLiteral("2"))) << qPrintable(yesterday);
    // The range crosses midnight, from 23:30 to 00:20. Only the separator is checked, not how the
    // times are written.
    EXPECT_TRUE(
        FriendSessionCardView::timeRangeText(QDateTime(QDate(2027, 3, 2), QTime(23, 30), Qt::LocalTime),
            QDateTime(QDate(2027, 3, 3), QTime(0, 20), Qt::LocalTime))
            .contains(QStringLiteral(" - ")));
}

TEST(FriendSessionCardTest, DaysAreWrittenInTheProgramsLanguage)
{
    // An English desktop with the program in Spanish: "Hoy" beside a Spanish date, never "Mar 2".
    const QLocale saved;
    // The language and the default locale are shared by the whole process, so both are saved here
    // and put back below.
    const AppLanguage savedLanguage = currentLanguage();
    // With this default, a day text that followed the desktop's locale in place of the program's
    // language would come out in English and fail the Spanish check.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime now(QDate(2027, 3, 3), QTime(10, 0), Qt::LocalTime);
    const QDateTime earlier(QDate(2027, 3, 2), QTime(9, 0), Qt::LocalTime);
    setCurrentLanguage(AppLanguage::esLatin);
    const QString spanish = FriendSessionCardView::dayText(earlier, now);
    const QString today = FriendSessionCardView::dayText(now, now);
    // The same date is asked for again after the switch, which shows that the text follows the
    // language at the time of the call.
    setCurrentLanguage(AppLanguage::en);
    const QString english = FriendSessionCardView::dayText(earlier, now);
    // The texts are already collected, so the shared settings are restored before the checks and a
    // failing one cannot leave them changed for later tests.
    setCurrentLanguage(savedLanguage);
    QLocale::setDefault(saved);
    EXPECT_EQ(spanish, shortDayText(QDate(2027, 3, 2), localeOf(AppLanguage::esLatin), false));
    EXPECT_EQ(today, localizedIn(AppLanguage::esLatin, "Mac", "friends.session.today", "Today"));
    EXPECT_EQ(english, QStringLiteral("Mar 2"));
}

TEST(FriendInviteCardTest, LoadsOnceShowsCodeAndLinkAndMarksTheLastCopy)
{
    int fetches = 0;
    QStringList clipboard;
    std::optional<QString> answer;
    // The callbacks hold references to the three locals above, which are declared first and so
    // outlive the model.
    InviteFriendViewModel model(
        [&]() -> QCoro::Task<QString> {
            // Counted before the answer is looked at, so failed fetches count too. As this is a
            // coroutine, the exception below travels in the task and reaches whoever awaits it.
            ++fetches;
            if (!answer)
                throw std::runtime_error("offline");
            co_return *answer;
        },
        [&](const QString& text) { clipboard << text; }, {});

    // A failed fetch shows only its description.
    {
        // This card goes at the end of the block while the model lives on, so the next card starts
        // from the model's failed state.
        FriendInviteCardView card(model);
        card.show();
        ASSERT_TRUE(test::spinUntil([&] { return !model.state().errorText.isEmpty(); }));
        EXPECT_TRUE(card.findChild<QWidget*>(FriendsIds::inviteCardError)->isVisible());
        EXPECT_FALSE(card.findChild<QWidget*>(FriendsIds::inviteCardLoading)->isVisible());
    }
    EXPECT_EQ(fetches, 1);

    // Shown again without a code it loads again; with the code it holds, never.
    answer = QStringLiteral("K7M2PQRS");
    FriendInviteCardView card(model);
    card.show();
    ASSERT_TRUE(test::spinUntil([&] { return model.state().code.has_value(); }));
    EXPECT_EQ(fetches, 2);
    // Hiding and showing the card with its code loaded must not fetch again. The events are
    // processed first, so that a fetch started by mistake would have a chance to be counted.
    card.hide();
    card.show();
    test::processEvents();
    EXPECT_EQ(fetches, 2);
    // The successful load also has to clear the error left by the first attempt.
    EXPECT_FALSE(card.findChild<QWidget*>(FriendsIds::inviteCardError)->isVisible());
    EXPECT_EQ(
        cardLabelText(card.findChild<QWidget*>(FriendsIds::inviteCardCodeRow), ComponentIds::rowSubtitle),
        QStringLiteral("K7M2PQRS"));
    const QString link
        = cardLabelText(card.findChild<QWidget*>(FriendsIds::inviteCardLinkRow), ComponentIds::rowSubtitle);
    EXPECT_TRUE(link.endsWith(QStringLiteral("/friend-invite?code=K7M2PQRS"))) << qPrintable(link);

    // The copied mark is recognised as a visible button without an object name. Naming that
    // button, or putting another visible unnamed one in a row, would make this helper give wrong
    // answers.
    const auto copiedShown = [&](const QString& row) {
        for (auto* button : card.findChild<QWidget*>(row)->findChildren<ButtonView*>())
            if (button->isVisible() && button->objectName().isEmpty())
                return true;
        return false;
    };
    QTest::mouseClick(card.findChild<ButtonView*>(FriendsIds::inviteCardCopyCode), Qt::LeftButton);
    EXPECT_TRUE(copiedShown(FriendsIds::inviteCardCodeRow));
    // Copying the link moves the mark: the code row loses it as the link row gains it.
    QTest::mouseClick(card.findChild<ButtonView*>(FriendsIds::inviteCardCopyLink), Qt::LeftButton);
    EXPECT_FALSE(copiedShown(FriendsIds::inviteCardCodeRow));
    EXPECT_TRUE(copiedShown(FriendsIds::inviteCardLinkRow));
    // Checks the order and the whole text of both copies, so what is copied is exactly what the
    // rows show.
    EXPECT_EQ(clipboard, (QStringList { QStringLiteral("K7M2PQRS"), link }));
}

// The invite popup holds the page's card over a model of its own: placeholders while the code loads,
// then the code and the whole link, and Done closes it.
TEST(InviteFriendPopupTest, ShowsTheCardWithTheWholeLinkAndDoneCloses)
{
    // Closed before the popup exists, so the fetch stops at the gate and the loading state lasts
    // long enough to be seen.
    tarnwick::testing::CallGate gate;
    gate.closed = true;
    int finished = 0;
    InviteFriendViewModel model(
        [&]() -> QCoro::Task<QString> {
            co_await gate.pass();
            co_return QStringLiteral("K7M2PQRS");
        },
        [](const QString&) {}, [&] { ++finished; });
    InviteFriendView popup(model);
    popup.show();
    ASSERT_NE(popup.card(), nullptr);
    EXPECT_TRUE(test::spinUntil(
        [&] { return popup.card()->findChild<QWidget*>(FriendsIds::inviteCardLoading)->isVisible(); }));
    gate.open();
    ASSERT_TRUE(test::spinUntil([&] { return model.state().code.has_value(); }));
    // Lets the layout take in the new text before its geometry is measured.
    test::processEvents();

    auto* link = popup.findChild<QWidget*>(FriendsIds::inviteCardLinkRow)
                     ->findChild<ThemedLabel*>(ComponentIds::rowSubtitle);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->fullText().endsWith(QStringLiteral("/friend-invite?code=K7M2PQRS")));
    EXPECT_FALSE(link->isElided());
    // A wrapped label can be too low without being elided, so its height is compared with what its
    // text needs at its present width.
    EXPECT_GE(link->height(), link->heightForWidth(link->width())) << "the link's lines are all in view";
    // geometry() is in the parent's coordinates, so the right edge can be compared with the
    // parent's width directly.
    EXPECT_LE(link->geometry().right(), link->parentWidget()->width());

    QTest::mouseClick(popup.findChild<ButtonView*>(FriendsIds::inviteDone), Qt::LeftButton);
    // Done reports through the model's third callback, and must do so once.
    EXPECT_EQ(finished, 1);
}

TEST(FriendSessionStatusPillTest, StatesTodaysSessionInWordsWithItsIcon)
{
    FriendsWorld world;
    const QDateTime now = world.clock.now();
    // Ran from 25 to 24 hours ago, so it ended on the previous day and must read like no session
    // at all.
    const SocialSessionEntry yesterday(now.addDays(-1).addSecs(-3600), now.addDays(-1), std::nullopt,
        SocialSessionType::tarnwick(), ItemCategory::phone, std::nullopt);
    // 26 hours and 5 minutes, expected as "1d 2h 5m". It began before today but has no end, so it
    // still counts as ongoing.
    const SocialSessionEntry runningKey(now.addSecs(-(26 * 3600 + 5 * 60)), std::nullopt, std::nullopt,
        SocialSessionType::appLock(), ItemCategory::phone, std::nullopt);
    struct Case
    {
        const char* what;
        std::optional<SocialSessionEntry> session;
        QString text;
        // Empty when the pill must have no icon.
        std::optional<ImageResource> icon;
    };
    // The finished rows give their length in minutes: 95 becomes "1h 35m" and 30 stays "30m". The
    // last argument selects the key session, which changes both the wording and the icon.
    const QList<Case> cases {
        { "no session", std::nullopt, QStringLiteral("no sessions today yet"), std::nullopt },
        { "one that ended yesterday", yesterday, QStringLiteral("no sessions today yet"), std::nullopt },
        { "finished today", world.finishedToday(QStringLiteral("bo"), 95, false).latestSession(),
            QStringLiteral("finished tarnwick session 1h 35m"), ImageResources::Symbols::lockFill },
        { "a finished key session", world.finishedToday(QStringLiteral("cy"), 30, true).latestSession(),
            QStringLiteral("finished key session 30m"), ImageResources::Icons::nfc },
        { "a key session running for days", runningKey, QStringLiteral("ongoing key session 1d 2h 5m"),
            ImageResources::Icons::nfc },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FriendSessionStatusPillView pill(c.session, world.ticks);
        pill.show();
        EXPECT_EQ(pill.text(), c.text);
        auto* icon = pill.findChild<ThemeIconView*>(FriendsIds::statusPillIcon);
        // Stops the test when presence and expectation differ, so the expected icon is read below
        // only when there is one.
        ASSERT_EQ(icon != nullptr, c.icon.has_value());
        if (icon) {
            EXPECT_EQ(icon->image(), *c.icon);
        }
    }
}

// A running length counts on while the pill is shown and stops asking for ticks when it is hidden; the
// pill keeps its whole text in a container narrower than itself.
TEST(FriendSessionStatusPillTest, RunningLengthFollowsTheTickWhileShownAndIsNeverCut)
{
    // Declared before the container, so the ticks the pill refers to are still there when the
    // container destroys the pill.
    FriendsWorld world;
    QWidget narrow;
    auto* layout = new QHBoxLayout(&narrow);
    auto* pill = new FriendSessionStatusPillView(
        world.inSession(QStringLiteral("ada"), 47).latestSession(), world.ticks, &narrow);
    layout->addWidget(pill);
    // Far narrower than the text, so a pill that gave way to the layout would be cut.
    narrow.resize(60, 40);
    narrow.show();
    test::processEvents();
    EXPECT_EQ(pill->text(), QStringLiteral("ongoing tarnwick session 47m"));
    EXPECT_TRUE(world.ticks.isTicking());
    EXPECT_GE(pill->width(), pill->sizeHint().width());
    for (auto* label : pill->findChildren<ThemedLabel*>())
        EXPECT_FALSE(label->isElided()) << qPrintable(label->fullText());

    // Moving the clock does not update the pill by itself; firing the timers delivers the tick. At
    // 47 minutes and 59 seconds the text stays, and one more second makes it 48m.
    world.clock.advance(59);
    world.timers.fireAll();
    EXPECT_EQ(pill->text(), QStringLiteral("ongoing tarnwick session 47m")) << "whole minutes only";
    world.clock.advance(1);
    world.timers.fireAll();
    EXPECT_EQ(pill->text(), QStringLiteral("ongoing tarnwick session 48m"));

    narrow.hide();
    EXPECT_FALSE(world.ticks.isTicking());
    // The session is removed while the pill is hidden, so showing it again must bring the new text
    // without starting the ticks.
    pill->setSession(std::nullopt);
    narrow.show();
    EXPECT_EQ(pill->text(), QStringLiteral("no sessions today yet"));
    EXPECT_FALSE(world.ticks.isTicking()) << "nothing runs without a running session";
}
