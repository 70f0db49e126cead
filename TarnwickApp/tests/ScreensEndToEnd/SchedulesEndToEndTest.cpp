// Schedules and time limits through the real program: a schedule made in its editor is listed and wakes
// the program through the systemd units it writes; a time limit made in its editor shows in the tray's
// window.
#include "Platform/testing/FakeAsyncProcessRunner.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Schedules/ScheduleWaker.h"
#include "TarnwickApp/Schedules/SchedulesPage.h"
#include "TarnwickApp/Screens/App/TarnwickApp.h"
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"
#include "TarnwickApp/Screens/Common/DayToggleView.h"
#include "TarnwickApp/Screens/Schedules/EditScheduleView.h"
#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickApp/Screens/Schedules/TimePillView.h"
#include "TarnwickApp/Screens/Sessions/TrayWindow.h"
#include "TarnwickApp/Screens/TimeLimits/EditTimeLimitView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitTrayRows.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsIds.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

const QString groupName = QStringLiteral("Evening Games");

class SchedulesEndToEnd : public EndToEndTest
{
protected:
    // The group the editors lock; made through the service, as it is not what these tests are about.
    void addGroup() { saveGroup(groupName, {}, { QStringLiteral("games.example") }); }

    template <typename Choice> Choice* groupChoice(QWidget* editor, const QString& name)
    {
        for (Choice* choice : editor->findChildren<Choice*>(name)) {
            if (choice->isVisible() && choice->group().name == groupName)
                return choice;
        }
        return nullptr;
    }

    // Types a time into a pill as a user would: the hour, Return, the minutes, Return.
    void typeTime(TimePillView* pill, const QString& hour, const QString& minute)
    {
        ASSERT_NE(pill, nullptr);
        type(pill->hourField(), hour);
        QTest::keyClick(pill->hourField(), Qt::Key_Return);
        type(pill->minuteField(), minute);
        QTest::keyClick(pill->minuteField(), Qt::Key_Return);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(SchedulesEndToEnd, AScheduleSavedInTheEditorIsListedAndItsWakerUnitsAreWritten)
{
    startApp();
    addGroup();
    openPage(schedulesPageId);
    ASSERT_NE(waitFor(SchedulesIds::emptyRow), nullptr);
    click(waitFor(SchedulesIds::newButton));
    auto* editor = waitFor<EditScheduleView>(SchedulesIds::editor);
    ASSERT_NE(editor, nullptr);

    AppGroupOptionView* group = groupChoice<AppGroupOptionView>(editor, SchedulesIds::groupOption);
    ASSERT_NE(group, nullptr);
    click(group);
    EXPECT_TRUE(group->isSelected());
    // Weekdays are on at first: Tuesday, Thursday and Friday off, Saturday on, leaves Monday,
    // Wednesday and Saturday (1 = Sunday).
    for (DayToggleView* day : editor->findChildren<DayToggleView*>(SchedulesIds::dayToggle)) {
        if (QList<qint64> { 3, 5, 6, 7 }.contains(day->weekday()))
            click(day);
    }
    // 7:30 to 13:45; on a 12-hour clock the start stays before noon and the end after it.
    auto* start = editor->findChild<TimePillView*>(SchedulesIds::startPill);
    auto* end = editor->findChild<TimePillView*>(SchedulesIds::endPill);
    ASSERT_NE(end, nullptr);
    typeTime(start, QStringLiteral("7"), QStringLiteral("30"));
    typeTime(end, end->twelveHour() ? QStringLiteral("1") : QStringLiteral("13"), QStringLiteral("45"));
    EXPECT_EQ(start->value(), 7 * 60 + 30);
    EXPECT_EQ(end->value(), 13 * 60 + 45);

    click(editor->findChild<QWidget*>(SchedulesIds::saveButton));
    ASSERT_TRUE(waitUntil([&] { return find(SchedulesIds::editor) == nullptr; })) << "the editor stayed open";

    // Listed on the page with its group and days.
    auto* title = waitFor<ThemedLabel>(SchedulesIds::rowTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fullText(), groupName);
    const QSet<qint64> days { 2, 4, 7 };
    EXPECT_EQ(find<ThemedLabel>(SchedulesIds::rowDays)->fullText(), weekdaysText(days));
    EXPECT_EQ(find(SchedulesIds::emptyRow), nullptr);
    const QList<SessionSchedule>& stored = container().resolve<ScheduleService>().schedules();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().weekdays, days);
    EXPECT_EQ(stored.first().startMinute, 7 * 60 + 30);
    EXPECT_EQ(stored.first().durationMinutes, 6 * 60 + 15);

    // The waker's timer starts the program at each of the schedule's starts.
    const QString timerPath = unitFolder() + u'/' + ScheduleWaker::timerUnit();
    const QString servicePath = unitFolder() + u'/' + ScheduleWaker::serviceUnit();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(timerPath) && QFile::exists(servicePath); }))
        << "no waker units in " << qPrintable(unitFolder());
    const QString timer = QString::fromUtf8(readFile(timerPath));
    QStringList calendar;
    for (const QString& line : timer.split(u'\n')) {
        if (line.startsWith(QStringLiteral("OnCalendar=")))
            calendar << line;
    }
    EXPECT_EQ(calendar,
        (QStringList { QStringLiteral("OnCalendar=Mon *-*-* 07:30:00"),
            QStringLiteral("OnCalendar=Wed *-*-* 07:30:00"),
            QStringLiteral("OnCalendar=Sat *-*-* 07:30:00") }))
        << qPrintable(timer);
    EXPECT_TRUE(timer.contains(QStringLiteral("Unit=") + ScheduleWaker::serviceUnit())) << qPrintable(timer);
    const QString service = QString::fromUtf8(readFile(servicePath));
    EXPECT_TRUE(service.contains(QStringLiteral("ExecStart=\"") + path(QStringLiteral("bin/tarnwick"))
        + QStringLiteral("\" \"--background\"")))
        << qPrintable(service);
    // The service manager is told to read and start the timer.
    ASSERT_TRUE(waitUntil([&] {
        return asyncProcessRunner().userCalls().contains(
            QStringList { QStringLiteral("restart"), ScheduleWaker::timerUnit() });
    }));
    const QList<QStringList> calls = asyncProcessRunner().userCalls();
    EXPECT_TRUE(calls.contains(QStringList { QStringLiteral("daemon-reload") }));
    EXPECT_TRUE(calls.contains(QStringList { QStringLiteral("enable"), ScheduleWaker::timerUnit() }));

    // After a restart the schedule is still listed, and the units the manager already runs are left be.
    const QByteArray timerBytes = readFile(timerPath);
    stopApp();
    startApp();
    openPage(schedulesPageId);
    title = waitFor<ThemedLabel>(SchedulesIds::rowTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fullText(), groupName);
    // The waker asked the manager about its timer and is done.
    ASSERT_TRUE(waitUntil([&] {
        return !container().resolve<ScheduleWaker>().isBusy()
            && asyncProcessRunner().userCalls().contains(QStringList {
                QStringLiteral("is-enabled"), QStringLiteral("--quiet"), ScheduleWaker::timerUnit() });
    }));
    EXPECT_EQ(readFile(timerPath), timerBytes);
    EXPECT_FALSE(asyncProcessRunner().userCalls().contains(QStringList { QStringLiteral("daemon-reload") }));
}

TEST_F(SchedulesEndToEnd, ATimeLimitSavedInTheEditorShowsInTheTrayWindow)
{
    startApp();
    addGroup();
    openPage(timeLimitsPageId);
    ASSERT_NE(waitFor(TimeLimitsIds::emptyRow), nullptr);
    click(waitFor(TimeLimitsIds::newButton));
    auto* editor = waitFor<EditTimeLimitView>(TimeLimitsIds::editor);
    ASSERT_NE(editor, nullptr);

    AppGroupOptionView* group = groupChoice<AppGroupOptionView>(editor, TimeLimitsIds::groupOption);
    ASSERT_NE(group, nullptr);
    click(group);
    EXPECT_TRUE(group->isSelected());
    // One step up from the first amount offered, with the keyboard.
    auto* minutes = editor->findChild<QComboBox*>(TimeLimitsIds::minutesPicker);
    ASSERT_NE(minutes, nullptr);
    const int before = minutes->currentIndex();
    ASSERT_LT(before + 1, minutes->count());
    minutes->setFocus(Qt::TabFocusReason);
    QTest::keyClick(minutes, Qt::Key_Down);
    ASSERT_EQ(minutes->currentIndex(), before + 1);
    const QString amount = minutes->currentText();
    const qint64 chosen = minutes->currentData().toLongLong();

    click(editor->findChild<QWidget*>(TimeLimitsIds::saveButton));
    ASSERT_TRUE(waitUntil([&] { return find(TimeLimitsIds::editor) == nullptr; }))
        << "the editor stayed open";
    auto* title = waitFor<ThemedLabel>(TimeLimitsIds::rowTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fullText(), groupName);
    const QList<TimeLimit> stored = container().resolve<TimeLimitService>().sortedLimits();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().minutes, chosen);

    // The desktop has no tray to click: the window its item would open is shown directly. Nothing built
    // it before (the start skips what the first frame does not show); it reads the state of now.
    EXPECT_FALSE(app().hasBuiltTrayWindow());
    TrayWindow* tray = app().trayWindow();
    ASSERT_NE(tray, nullptr);
    tray->adjustSize();
    tray->show();
    auto* rows = waitFor<TimeLimitTrayRows>(TimeLimitsIds::trayRows);
    ASSERT_NE(rows, nullptr);
    const QString line = groupName + QStringLiteral(" \u00B7 ") + amount + QStringLiteral(" left today");
    EXPECT_EQ(rows->lineTexts(), QStringList { line });
    auto* shown = waitFor<ThemedLabel>(TimeLimitsIds::trayLine);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->fullText(), line);

    // Clicking the block brings the Time limits page up in the main window.
    openPage(schedulesPageId);
    ASSERT_NE(waitFor(QStringLiteral("page-") + toString(schedulesPageId)), nullptr);
    tray->show();
    click(waitFor<TimeLimitTrayRows>(TimeLimitsIds::trayRows));
    EXPECT_NE(waitFor(QStringLiteral("page-") + toString(timeLimitsPageId)), nullptr);
    EXPECT_EQ(find(QStringLiteral("page-") + toString(schedulesPageId)), nullptr);
    // The window closes as a menu would, leaving the keyboard and the pointer to the main window.
    EXPECT_FALSE(tray->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
} // namespace tarnwick::test
