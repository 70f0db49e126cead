#include "TarnwickDesign/Components/ListKeyboard.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// A window with a column of four rows, of which the third is hidden, and a button outside the list.
struct ListWindow
{
    QWidget window;
    QWidget* list = new QWidget(&window);
    QVBoxLayout* rows = new QVBoxLayout(list);
    QList<QPushButton*> buttons;
    QPushButton* before = new QPushButton(QStringLiteral("Before"), &window);
    QPushButton* outside = new QPushButton(QStringLiteral("Outside"), &window);
    ListKeyboard* keys;

    explicit ListWindow(ListKeyboard::TabStops stops = ListKeyboard::TabStops::eachRow)
        : keys(new ListKeyboard(list, stops))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(list);
        layout->addWidget(outside);
        for (const char* name : { "a", "b", "hidden", "d" }) {
            auto* button = new QPushButton(QString::fromLatin1(name), list);
            button->setFocusPolicy(Qt::StrongFocus);
            rows->addWidget(button);
            keys->addRow(button);
            buttons << button;
        }
        buttons[2]->hide();
        // On screen order: before, the rows, outside.
        QWidget::setTabOrder(before, buttons[0]);
        for (qsizetype i = 1; i < buttons.size(); ++i)
            QWidget::setTabOrder(buttons[i - 1], buttons[i]);
        QWidget::setTabOrder(buttons.last(), outside);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QString focused() const
    {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        return button ? button->text() : QString();
    }
    void press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
};

} // namespace

TEST(ListKeyboard, ArrowsWalkTheRowsOnScreenAndStopAtTheEnds)
{
    ListWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.buttons[0]->setFocus();
    struct Step
    {
        int key;
        const char* focused;
    };
    const Step steps[] = {
        { Qt::Key_Up, "a" }, // the first row keeps the focus
        { Qt::Key_Down, "b" },
        { Qt::Key_Down, "d" }, // the hidden row is skipped
        { Qt::Key_Down, "d" }, // and the keys never leave the list
        { Qt::Key_Home, "a" },
        { Qt::Key_End, "d" },
        { Qt::Key_Up, "b" },
    };
    for (const Step& step : steps) {
        w.press(step.key);
        EXPECT_EQ(w.focused(), QString::fromLatin1(step.focused)) << step.key;
    }

    // Rows moved on screen (a list re-sorted under its rows) are walked in their new order.
    w.rows->removeWidget(w.buttons[3]);
    w.rows->insertWidget(0, w.buttons[3]);
    w.rows->activate();
    w.buttons[3]->setFocus();
    w.press(Qt::Key_Down);
    EXPECT_EQ(w.focused(), QStringLiteral("a"));
}

TEST(ListKeyboard, ReturnAndEnterChooseTheFocusedRow)
{
    ListWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy b(w.buttons[1], &QPushButton::clicked);
    QSignalSpy others(w.buttons[0], &QPushButton::clicked);
    w.buttons[1]->setFocus();
    w.press(Qt::Key_Return);
    QTest::keyClick(w.buttons[1], Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w.buttons[1], Qt::Key_Return, Qt::ControlModifier); // a shortcut, not a choice
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(others.count(), 0);
}

// A list with one Tab stop: Tab enters on its current row and the next Tab leaves it; the arrows and a
// click move the current row, so Shift+Tab comes back to where the user was.
TEST(ListKeyboard, WithOneTabStopTabEntersOnTheCurrentRowAndLeavesWithTheNext)
{
    ListWindow w(ListKeyboard::TabStops::one);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.before->setFocus();
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focused(), QStringLiteral("a"));
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focused(), QStringLiteral("Outside"));

    w.press(Qt::Key_Backtab);
    EXPECT_EQ(w.focused(), QStringLiteral("a"));
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Down);
    EXPECT_EQ(w.focused(), QStringLiteral("d"));
    w.press(Qt::Key_Backtab);
    EXPECT_EQ(w.focused(), QStringLiteral("Before"));
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focused(), QStringLiteral("d"));

    QTest::mouseClick(w.buttons[1], Qt::LeftButton);
    EXPECT_EQ(w.focused(), QStringLiteral("b"));
    w.outside->setFocus();
    w.press(Qt::Key_Backtab);
    EXPECT_EQ(w.focused(), QStringLiteral("b"));

    // The owner can name the current row (the list's selection) while the focus is elsewhere.
    w.keys->setCurrentRow(w.buttons[3]);
    w.before->setFocus();
    w.press(Qt::Key_Tab);
    EXPECT_EQ(w.focused(), QStringLiteral("d"));
}
