#include "TarnwickCore/CoreErrors.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "Tarnwick_Mac/Screens/Shell/ConfirmPopupView.h"
#include "Tarnwick_Mac/Screens/Shell/ErrorPopupView.h"
#include "Tarnwick_Mac/Screens/Shell/PopupSheet.h"
#include "Tarnwick_Mac/Screens/Shell/ShellIds.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Result = ConfirmPopupView::Result;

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

template <typename T> T* child(const QWidget& parent, const QString& name)
{
    return parent.findChild<T*>(name);
}

TEST(ConfirmPopup, TheButtonsFollowTheActionsGiven)
{
    struct Case
    {
        bool offersCancel, hasCancelText, offersConfirm;
        bool cancelShown, confirmShown;
    };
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
        EXPECT_EQ(child<ButtonView>(popup, ShellIds::popupCancel) != nullptr, c.cancelShown);
        EXPECT_EQ(child<ButtonView>(popup, ShellIds::popupConfirm) != nullptr, c.confirmShown);
        EXPECT_EQ(child<QWidget>(popup, ShellIds::popupButtons) != nullptr, c.offersConfirm);
    }
}

TEST(ConfirmPopup, ButtonsAndKeysReportTheirResult)
{
    ConfirmPopupView popup(deleteContent());
    popup.show();
    QSignalSpy spy(&popup, &ConfirmPopupView::finished);
    QTest::mouseClick(child<ButtonView>(popup, ShellIds::popupCancel), Qt::LeftButton);
    QTest::mouseClick(child<ButtonView>(popup, ShellIds::popupConfirm), Qt::LeftButton);
    QTest::keyClick(&popup, Qt::Key_Escape);
    QTest::keyClick(&popup, Qt::Key_Return);
    ASSERT_EQ(spy.count(), 4);
    const std::vector<Result> expected { Result::cancelled, Result::confirmed, Result::cancelled,
        Result::confirmed };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spy.at(i).at(0).value<Result>(), expected[std::size_t(i)]) << i;
    EXPECT_EQ(child<ButtonView>(popup, ShellIds::popupConfirm)->options().role, ThemeButtonRole::destructive);
}

TEST(ConfirmPopup, ADisabledConfirmIgnoresReturnWhileEscapeStillCancels)
{
    ConfirmPopupView::Content content = deleteContent();
    content.isConfirmDisabled = true;
    ConfirmPopupView popup(content);
    popup.show();
    QSignalSpy spy(&popup, &ConfirmPopupView::finished);
    QTest::keyClick(&popup, Qt::Key_Return);
    QTest::mouseClick(child<ButtonView>(popup, ShellIds::popupConfirm), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(&popup, Qt::Key_Escape);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<Result>(), Result::cancelled);
    popup.setConfirmDisabled(false);
    QTest::keyClick(&popup, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(spy.count(), 2);
}

TEST(ConfirmPopup, EscapeDoesNothingWithoutACancelButton)
{
    ConfirmPopupView::Content content = deleteContent();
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
    auto* popup = new ConfirmPopupView(deleteContent(), nullptr, &window);
    layout->addWidget(popup);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    outside->setFocus();
    popup->setFocus();
    auto* cancel = child<ButtonView>(*popup, ShellIds::popupCancel);
    auto* confirm = child<ButtonView>(*popup, ShellIds::popupConfirm);
    std::vector<QWidget*> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(seen, (std::vector<QWidget*> { cancel, confirm, cancel, confirm }));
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
    auto* title = child<QLabel>(popup, ShellIds::popupTitle);
    EXPECT_EQ(popup.width(), ConfirmPopupView::popupWidth);
    EXPECT_TRUE(title->wordWrap());
    EXPECT_GT(title->height(), title->fontMetrics().height() * 2 - 1);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}

struct ErrorSample
{
    const char* name;
    std::exception_ptr error;
    QString message;
    bool hasContinue;
};

class FatalError final : public NewAppDetailedError
{
public:
    QString typeName() const override { return QStringLiteral("FatalError"); }
    QString id() const override { return QStringLiteral("fatal"); }
    QString domain() const override { return QStringLiteral("Test"); }
    QString title() const override { return QStringLiteral("Own title"); }
    QString message() const override { return QStringLiteral("Store <b>gone</b> %1"); }
    QString details() const override { return QStringLiteral("details"); }
    bool isFatal() const override { return true; }
    std::optional<QString> recoverySuggestion() const override { return QStringLiteral("Reinstall"); }
};

TEST(ErrorPopup, ShowsTheFixedTitleTheMessageAndContinueUnlessFatal)
{
    const std::vector<ErrorSample> samples {
        { "network", std::make_exception_ptr(NetworkError::offline()), NetworkError::offline().message(),
            true },
        { "fatal", std::make_exception_ptr(FatalError()), QStringLiteral("Store <b>gone</b> %1"), false },
        { "foreign", std::make_exception_ptr(std::runtime_error("cable unplugged")), QString(), true },
    };
    for (const ErrorSample& sample : samples) {
        for (auto placement : { ErrorPopupView::Placement::sheet, ErrorPopupView::Placement::fullScreen }) {
            ErrorPopupView view(sample.error, placement);
            const auto* title = child<QLabel>(view, ShellIds::popupTitle);
            const auto* subtitle = child<QLabel>(view, ShellIds::popupSubtitle);
            ASSERT_TRUE(title && subtitle) << sample.name;
            EXPECT_EQ(title->text(), QStringLiteral("Something went wrong")) << sample.name;
            EXPECT_EQ(subtitle->textFormat(), Qt::PlainText);
            if (!sample.message.isEmpty()) {
                EXPECT_EQ(subtitle->text(), sample.message) << sample.name;
            } else {
                EXPECT_TRUE(subtitle->text().contains(QStringLiteral("cable unplugged"))) << sample.name;
            }
            EXPECT_FALSE(view.findChildren<QLabel*>().size() > 2) << "no recovery or details shown";
            EXPECT_EQ(child<ButtonView>(view, ShellIds::popupCancel), nullptr);
            auto* continueButton = child<ButtonView>(view, ShellIds::popupConfirm);
            EXPECT_EQ(continueButton != nullptr, sample.hasContinue) << sample.name;
            if (continueButton) {
                EXPECT_EQ(continueButton->text(), QStringLiteral("Continue"));
            }
        }
    }
}

TEST(ErrorPopup, ContinueAndReturnReportContinued)
{
    ErrorPopupView view(std::make_exception_ptr(NetworkError::timedOut()), ErrorPopupView::Placement::sheet);
    view.show();
    QSignalSpy spy(&view, &ErrorPopupView::continued);
    QTest::mouseClick(child<ButtonView>(view, ShellIds::popupConfirm), Qt::LeftButton);
    QTest::keyClick(view.popup(), Qt::Key_Return);
    QTest::keyClick(view.popup(), Qt::Key_Escape);
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
} // namespace tarnwick
