// App groups through the real program: the page, the editor with its picker, and deletion, over a
// private set of desktop entries and a store that outlives a restart.
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/ScheduleWaker.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupEditorView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupRowView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickApp/Screens/AppGroups/ChosenRowView.h"
#include "TarnwickApp/Screens/Common/ChoiceRowView.h"
#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/TextInputView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// Drives the app groups page as a user would, with clicks and typed text, and checks both what the
// widgets show and what the services hold. The helpers read groups back from the rows on screen,
// so a group counts as present only once its row is visible. The test runs the program three times
// over one store: it makes a group, finds it again after a restart and deletes it, then restarts
// once more to see that it stays gone. Widgets are looked up afresh in each run; the app's ID
// string is what carries over for comparison.
class AppGroupsEndToEnd : public EndToEndTest
{
protected:
    // The visible children of `parent` with that object name.
    template <typename T> static QList<T*> visibleChildren(const QWidget* parent, const QString& name)
    {
        QList<T*> shown;
        // A null parent gives an empty list, so callers can pass the result of find() straight in
        // even when the groups card is not on screen.
        if (!parent)
            return shown;
        const QList<T*> all = parent->findChildren<T*>(name);
        for (T* child : all) {
            // isVisible() is also false when an ancestor is hidden, so rows on a hidden page or
            // tab are left out.
            if (child->isVisible())
                shown.append(child);
        }
        return shown;
    }

    // With the default null name, findChild matches a ThemedLabel whatever its object name. A
    // missing label gives an empty string, but the row itself must not be null.
    static QString labelText(const QWidget* row, const QString& name = QString())
    {
        const auto* label = row->findChild<ThemedLabel*>(name);
        return label ? label->fullText() : QString();
    }

    QWidget* openAppGroupsPage()
    {
        openPage(appGroupsPageId);
        return waitFor(AppGroupsIds::page);
    }

    // The rows of the user's own groups, by the names they show.
    QStringList ownGroupNames() const
    {
        QStringList names;
        for (auto* row :
            visibleChildren<AppGroupRowView>(find(AppGroupsIds::groupsCard), AppGroupsIds::groupRow))
            names.append(labelText(row, AppGroupsIds::rowName));
        return names;
    }

    // Returns null when no visible row shows the name, which lets the test poll it until the list
    // has caught up. With duplicate names the first row wins; ownGroupNames() is what reveals a
    // duplicate.
    AppGroupRowView* ownGroupRow(const QString& name) const
    {
        for (auto* row :
            visibleChildren<AppGroupRowView>(find(AppGroupsIds::groupsCard), AppGroupsIds::groupRow)) {
            if (labelText(row, AppGroupsIds::rowName) == name)
                return row;
        }
        return nullptr;
    }
};

TEST_F(AppGroupsEndToEnd, AGroupMadeInTheEditorOutlivesARestartAndIsDeletedWithItsConfirmation)
{
    // Both entries are in place before the program starts, and the picker is later expected to
    // list exactly these two.
    addTerminalApp(
        QStringLiteral("org.example.NotesPad"), QStringLiteral("Notes Pad"), QStringLiteral("NotesPad"));
    addTerminalApp(
        QStringLiteral("org.example.ChatRoom"), QStringLiteral("Chat Room"), QStringLiteral("ChatRoom"));
    startApp();
    ASSERT_NE(openAppGroupsPage(), nullptr);
    ASSERT_NE(waitFor(AppGroupsIds::emptyRow), nullptr);

    // The editor opens on the page, and its picker lists both desktop entries.
    click(waitFor(AppGroupsIds::newGroupButton));
    auto* editor = waitFor<AppGroupEditorView>(AppGroupsIds::editor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(find(AppGroupsIds::newGroupButton), nullptr);
    ChoiceRowView* chat = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        const QList<ChoiceRowView*> rows = visibleChildren<ChoiceRowView>(editor, AppGroupsIds::appRow);
        // Cleared on every poll, so that a pointer found in an earlier pass is not kept if the
        // rows have changed since.
        chat = nullptr;
        for (ChoiceRowView* row : rows) {
            if (row->name() == QStringLiteral("Chat Room"))
                chat = row;
        }
        return rows.size() == 2 && chat;
    })) << "the picker does not list the two desktop entries";
    // Read from the row instead of written out here, then compared with the chosen row now and
    // with the stored one after the restart.
    const QString chatId = chat->property("bundleID").toString();
    ASSERT_FALSE(chatId.isEmpty());

    auto* name = waitFor<TextInputView>(AppGroupsIds::nameField);
    ASSERT_NE(name, nullptr);
    type(name->lineEdit(), QStringLiteral("Evening"));
    click(chat);
    EXPECT_TRUE(chat->isChosen());
    // Read without waiting: the chosen row has to be there as soon as the click has been handled.
    const QList<ChosenRowView*> chosenApps = visibleChildren<ChosenRowView>(editor, AppGroupsIds::chosenApp);
    ASSERT_EQ(chosenApps.size(), 1);
    EXPECT_EQ(chosenApps.first()->property("bundleID").toString(), chatId);

    // A website as a user pastes it is kept by its host name.
    auto* tabs = editor->findChild<SelectorView*>(AppGroupsIds::tabs);
    ASSERT_NE(tabs, nullptr);
    // Buttons count from zero, so this is the second segment, the one that brings up the website
    // field.
    click(tabs->track()->button(1));
    auto* website = waitFor<TextInputView>(AppGroupsIds::websiteField);
    ASSERT_NE(website, nullptr);
    type(website->lineEdit(), QStringLiteral("https://www.Example.com/feed"));
    QTest::keyClick(website->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] { return visibleChildren<ChosenRowView>(editor, AppGroupsIds::chosenWebsite).size() == 1; }));
    EXPECT_EQ(labelText(visibleChildren<ChosenRowView>(editor, AppGroupsIds::chosenWebsite).first()),
        QStringLiteral("example.com"));
    // Accepting the website also empties the field.
    EXPECT_TRUE(website->text().isEmpty());

    click(find(AppGroupsIds::saveButton));
    ASSERT_TRUE(waitUntil([&] { return ownGroupRow(QStringLiteral("Evening")) != nullptr; }));
    EXPECT_EQ(find(AppGroupsIds::editor), nullptr);
    EXPECT_EQ(find(AppGroupsIds::emptyRow), nullptr);

    // After a restart the stored group is listed and opens with its app and its website.
    stopApp();
    startApp();
    ASSERT_NE(openAppGroupsPage(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return ownGroupRow(QStringLiteral("Evening")) != nullptr; }));
    // Comparing the whole list also fails on a second row, which ownGroupRow() alone would not
    // notice.
    EXPECT_EQ(ownGroupNames(), QStringList { QStringLiteral("Evening") });
    EXPECT_EQ(labelText(ownGroupRow(QStringLiteral("Evening")), AppGroupsIds::rowSummary),
        QStringLiteral("Blocking 1 app and 1 website"));

    // A schedule and a time limit lock the group; they go with it.
    const QUuid groupId = ownGroupRow(QStringLiteral("Evening"))->property("groupId").toUuid();
    ASSERT_FALSE(groupId.isNull());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = groupId;
    schedule.weekdays = { 2 };
    // 8 * 60 gives 480 minutes.
    schedule.startMinute = 8 * 60;
    schedule.createdAt = now;
    container().resolve<ScheduleService>().save(schedule);
    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = groupId;
    limit.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
    limit.createdAt = now;
    container().resolve<TimeLimitService>().save(limit);
    // Shows that the limit was really stored, so the empty list after the deletion means it was
    // removed.
    ASSERT_EQ(container().resolve<TimeLimitService>().sortedLimits().size(), 1);
    const QString timerPath = unitFolder() + u'/' + ScheduleWaker::timerUnit();
    // The timer file must be seen to exist first; otherwise its absence at the end would also pass
    // if it had never been written.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(timerPath); }));

    click(ownGroupRow(QStringLiteral("Evening")));
    // The pointer is assigned again because the earlier editor belonged to the run before the
    // restart.
    editor = waitFor<AppGroupEditorView>(AppGroupsIds::editor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(waitFor<TextInputView>(AppGroupsIds::nameField)->text(), QStringLiteral("Evening"));
    const QList<ChosenRowView*> storedApps = visibleChildren<ChosenRowView>(editor, AppGroupsIds::chosenApp);
    ASSERT_EQ(storedApps.size(), 1);
    EXPECT_EQ(storedApps.first()->property("bundleID").toString(), chatId);
    const QList<ChosenRowView*> storedSites
        = visibleChildren<ChosenRowView>(editor, AppGroupsIds::chosenWebsite);
    ASSERT_EQ(storedSites.size(), 1);
    EXPECT_EQ(labelText(storedSites.first()), QStringLiteral("example.com"));

    // Delete asks first; confirming removes the group and leaves the editor.
    click(waitFor(AppGroupsIds::deleteButton));
    QWidget* confirmation = waitFor(AppGroupsIds::deletePopup);
    ASSERT_NE(confirmation, nullptr);
    auto* title = confirmation->findChild<QLabel*>(ComponentIds::popupTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Delete Evening?"));
    click(confirmation->findChild<QWidget*>(ComponentIds::popupConfirm));
    // The empty row returning is the sign that the deletion is done; the checks after it rely on
    // this wait and do not poll, apart from the one for the timer file.
    ASSERT_TRUE(waitUntil([&] { return find(AppGroupsIds::emptyRow) != nullptr; }));
    EXPECT_EQ(find(AppGroupsIds::deletePopup), nullptr);
    EXPECT_EQ(find(AppGroupsIds::editor), nullptr);
    EXPECT_TRUE(ownGroupNames().isEmpty());
    EXPECT_TRUE(container().resolve<ScheduleService>().schedules().isEmpty());
    EXPECT_TRUE(container().resolve<TimeLimitService>().sortedLimits().isEmpty());
    // With no schedule left the waker has nothing to start.
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(timerPath); })) << "the waker's timer stayed";

    // A third run shows that the deletion reached the store and not just the list on screen.
    stopApp();
    startApp();
    ASSERT_NE(openAppGroupsPage(), nullptr);
    ASSERT_NE(waitFor(AppGroupsIds::emptyRow), nullptr);
    EXPECT_TRUE(ownGroupNames().isEmpty());
}

} // namespace
} // namespace tarnwick::test
