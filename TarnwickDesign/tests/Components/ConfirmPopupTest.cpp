/*
 * Checks a confirmation popup built from a content record: which buttons it shows, how they are
 * arranged, and which result it reports for clicks and keys. Most tests start from one shared
 * delete question, change a field or two before building the popup, and count the finished signal.
 * The popup only reports a choice and stays usable, so one instance can be asked several times.
 * Tests about focus put it in an active window, since focus does not work without one.
 */
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/PopupSheet.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Result = ConfirmPopupView::Result;

// The common starting point: both titles set and a destructive confirm. Tests that want Return to
// confirm must change the role to regular first.
ConfirmPopupView::Content deleteContent()
{
    ConfirmPopupView::Content content;
    content.title = QStringLiteral("Delete Work?");
    content.subtitle = QStringLiteral("This cannot be undone.");
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = ButtonLabels::delete_;
    content.confirmRole = ThemeButtonRole::destructive;
    return content;
}

// Searches the whole widget tree below the parent by object name. It returns null when nothing
// matches, which the tests use to show that a button was not built; the popup keeps ownership.
template <typename T> T* child(const QWidget& parent, const QString& name)
{
    return parent.findChild<T*>(name);
}

TEST(ConfirmPopup, TitlesTooLongForHalfTheRowStackTheButtonsConfirmOnTop)
{
    for (const bool longTitle : { false, true }) {
        SCOPED_TRACE(longTitle);
        ConfirmPopupView::Content content = deleteContent();
        if (longTitle)
            content.confirmText = QStringLiteral("Usar salida de emergencia");
        ConfirmPopupView popup(content);
        popup.show();
        // Lets pending layout work finish, so the geometry read below is final.
        QApplication::processEvents();
        ButtonView* cancel = popup.cancelButton();
        ButtonView* confirm = popup.confirmButton();
        if (longTitle) {
            // Stacked, confirm is above cancel. Side by side, both share a top edge and cancel is
            // on the left.
            EXPECT_LT(confirm->geometry().bottom(), cancel->geometry().top());
            EXPECT_GE(confirm->width(), confirm->sizeHint().width()) << "the title is whole";
        } else {
            EXPECT_EQ(confirm->geometry().top(), cancel->geometry().top());
            EXPECT_LT(cancel->geometry().right(), confirm->geometry().left());
        }
    }
}

TEST(ConfirmPopup, TheButtonsFollowTheActionsGiven)
{
    struct Case
    {
        bool offersCancel, hasCancelText, offersConfirm;
        bool cancelShown, confirmShown;
    };
    // Cancel needs both an action and a text, and it also disappears with the whole row when there
    // is no confirm action.
    const Case cases[] = {
        { true, true, true, true, true },
        { false, true, true, false, true }, // a cancel text without an action
        { true, false, true, false, true }, // an action without a text
        { true, true, false, false, false }, // no confirm action: no button row at all
    };
    for (const Case& c : cases) {
        ConfirmPopupView::Content content = deleteContent();
        content.offersCancel = c.offersCancel;
        if (!c.hasCancelText)
            content.cancelText.reset();
        content.offersConfirm = c.offersConfirm;
        ConfirmPopupView popup(content);
        EXPECT_EQ(child<ButtonView>(popup, ComponentIds::popupCancel) != nullptr, c.cancelShown);
        EXPECT_EQ(child<ButtonView>(popup, ComponentIds::popupConfirm) != nullptr, c.confirmShown);
        EXPECT_EQ(child<QWidget>(popup, ComponentIds::popupButtons) != nullptr, c.offersConfirm);
    }
}

TEST(ConfirmPopup, ButtonsAndKeysReportTheirResult)
{
    ConfirmPopupView::Content content = deleteContent();
    // With the destructive role Return would cancel, and the last expected result would differ.
    content.confirmRole = ThemeButtonRole::regular;
    ConfirmPopupView popup(content);
    popup.show();
    QSignalSpy spy(&popup, &ConfirmPopupView::finished);
    QTest::mouseClick(child<ButtonView>(popup, ComponentIds::popupCancel), Qt::LeftButton);
    QTest::mouseClick(child<ButtonView>(popup, ComponentIds::popupConfirm), Qt::LeftButton);
    QTest::keyClick(&popup, Qt::Key_Escape);
    QTest::keyClick(&popup, Qt::Key_Return);
    // Stops here on a wrong count, because the loop below reads exactly four entries.
    ASSERT_EQ(spy.count(), 4);
    const std::vector<Result> expected { Result::cancelled, Result::confirmed, Result::cancelled,
        Result::confirmed };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spy.at(i).at(0).value<Result>(), expected[std::size_t(i)]) << i;
    EXPECT_EQ(child<ButtonView>(popup, ComponentIds::popupConfirm)->options().role, ThemeButtonRole::regular);
}

// Return on a destructive confirmation (delete, end early) keeps things as they are: the safe button is
// the default and holds the focus when the popup opens. Only a deliberate choice of the destructive button
// (a click, or Return once the user moved the focus onto it) carries it out.
TEST(ConfirmPopup, ReturnOnADestructiveConfirmationChoosesTheSafeButton)
{
    // A real window is needed here, because the default button must actually hold the focus when
    // the popup opens.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* popup = new ConfirmPopupView(deleteContent(), nullptr, &window);
    layout->addWidget(popup);
    window.show();
    QApplication::setActiveWindow(&window);
    // Stops the test if the window never becomes active; focusWidget() could then be null, and the
    // key presses below need a target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* cancel = child<ButtonView>(*popup, ComponentIds::popupCancel);
    auto* confirm = child<ButtonView>(*popup, ComponentIds::popupConfirm);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    QSignalSpy spy(popup, &ConfirmPopupView::finished);

    // This Return reaches the focused Cancel button. The next two go to the popup itself, so both
    // routes must lead to the same answer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(popup, Qt::Key_Return); // landing on the popup itself
    QTest::keyClick(popup, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(spy.count(), 3);
    for (const auto& call : spy)
        EXPECT_EQ(call.at(0).value<Result>(), Result::cancelled);

    // The same key on the same popup now confirms, purely because the focus was moved to the other
    // button.
    confirm->setFocus(Qt::TabFocusReason);
    QTest::keyClick(confirm, Qt::Key_Return);
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(3).at(0).value<Result>(), Result::confirmed);
}

// A notice that asks for it (a summary's Done) closes on Escape as on its button; anything else without a
// cancel button leaves Escape to the popup's host (which may keep a full-screen error up).
TEST(ConfirmPopup, EscapeOnANoticeChoosesItsOnlyButton)
{
    struct Case
    {
        // Asks for Escape to count as the confirm button. It works only together with a regular
        // role, as the second row shows.
        bool escapeConfirms;
        ThemeButtonRole role;
        bool finishes;
    };
    const Case cases[] = {
        { true, ThemeButtonRole::regular, true },
        { true, ThemeButtonRole::destructive, false }, // never a destructive choice by Escape
        { false, ThemeButtonRole::regular, false },
    };
    for (const Case& c : cases) {
        ConfirmPopupView::Content content = deleteContent();
        content.cancelText.reset();
        content.offersCancel = false;
        content.escapeConfirms = c.escapeConfirms;
        content.confirmRole = c.role;
        ConfirmPopupView popup(content);
        popup.show();
        QSignalSpy spy(&popup, &ConfirmPopupView::finished);
        // Sent by hand instead of with keyClick so that its accepted flag can be read afterwards.
        // A key event starts out accepted, so the popup has to ignore it explicitly for a host to
        // get it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&popup, &escape);
        EXPECT_EQ(spy.count(), c.finishes ? 1 : 0) << c.escapeConfirms;
        EXPECT_EQ(escape.isAccepted(), c.finishes) << c.escapeConfirms;
        if (c.finishes) {
            EXPECT_EQ(spy.at(0).at(0).value<Result>(), Result::confirmed);
        }
    }
}

TEST(ConfirmPopup, ADisabledConfirmIgnoresReturnWhileEscapeStillCancels)
{
    ConfirmPopupView::Content content = deleteContent();
    content.confirmRole = ThemeButtonRole::regular;
    // Disables only the confirm button. Neither Return nor a click may report anything, while the
    // popup itself still takes keys.
    content.isConfirmDisabled = true;
    ConfirmPopupView popup(content);
    popup.show();
    QSignalSpy spy(&popup, &ConfirmPopupView::finished);
    QTest::keyClick(&popup, Qt::Key_Return);
    QTest::mouseClick(child<ButtonView>(popup, ComponentIds::popupConfirm), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(&popup, Qt::Key_Escape);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<Result>(), Result::cancelled);
    // The button can be enabled while the popup is open, and the next Enter then counts at once.
    popup.setConfirmDisabled(false);
    QTest::keyClick(&popup, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(spy.count(), 2);
}

TEST(ConfirmPopup, EscapeDoesNothingWithoutACancelButton)
{
    ConfirmPopupView::Content content = deleteContent();
    // Removing the text alone is enough: without a cancel button Escape has nothing to choose.
    content.cancelText.reset();
    ConfirmPopupView popup(content);
    popup.show();
    QSignalSpy spy(&popup, &ConfirmPopupView::finished);
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ConfirmPopup, TheFocusStaysInsideThePopup)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new ButtonView(QStringLiteral("Outside"), {}, &window);
    layout->addWidget(outside);
    ConfirmPopupView::Content content = deleteContent();
    content.confirmRole = ThemeButtonRole::regular; // a destructive one hands its focus to Cancel
    auto* popup = new ConfirmPopupView(content, nullptr, &window);
    layout->addWidget(popup);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus starts outside and is then handed to the popup, so Tab has a real way out to the
    // other button.
    outside->setFocus();
    popup->setFocus();
    auto* cancel = child<ButtonView>(*popup, ComponentIds::popupCancel);
    auto* confirm = child<ButtonView>(*popup, ComponentIds::popupConfirm);
    std::vector<QWidget*> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget());
    }
    // Four Tabs go round the two buttons twice and never reach the outside one.
    EXPECT_EQ(seen, (std::vector<QWidget*> { cancel, confirm, cancel, confirm }));
    // Going backwards from Confirm stays inside as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
}

TEST(ConfirmPopup, ALongTitleWrapsAndKeepsTheWidth)
{
    ConfirmPopupView::Content content = deleteContent();
    content.title
        = QStringLiteral("A title long enough to need several lines in a popup of this width, and more");
    ConfirmPopupView popup(content);
    popup.show();
    auto* title = child<QLabel>(popup, ComponentIds::popupTitle);
    EXPECT_EQ(popup.width(), ConfirmPopupView::popupWidth);
    EXPECT_TRUE(title->wordWrap());
    // Taller than two lines of text less a pixel, which shows that the title really wrapped
    // instead of being cut off.
    EXPECT_GT(title->height(), title->fontMetrics().height() * 2 - 1);
    // Plain text, so markup characters in a title are shown as typed and not interpreted.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace tarnwick
