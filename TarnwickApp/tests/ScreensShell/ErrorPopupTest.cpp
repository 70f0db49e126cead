// The error popup: the fixed title, the error's own message as plain text, Continue unless fatal.
#include "TarnwickApp/Screens/Shell/ErrorPopupView.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Returns null without recording a failure, because a missing button is an expected result in
// these tests.
template <typename T> T* errorChild(const QWidget& parent, const QString& name)
{
    return parent.findChild<T*>(name);
}

// One error and what the popup should make of it. The name labels failures. An empty message means
// the exact wording is not fixed, and the test then looks for the exception's own text within the
// subtitle.
struct ErrorSample
{
    const char* name;
    std::exception_ptr error;
    QString message;
    bool hasContinue;
};

// Gives the title, details and recovery suggestion texts of their own, so any of them turning up
// in the popup would be noticed. The message contains markup and a placeholder, which must come
// through unchanged.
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
        // The placement must not change the contents, so each sample runs through the same checks
        // in both.
        for (auto placement : { ErrorPopupView::Placement::sheet, ErrorPopupView::Placement::fullScreen }) {
            ErrorPopupView view(sample.error, placement);
            const auto* title = errorChild<QLabel>(view, ComponentIds::popupTitle);
            const auto* subtitle = errorChild<QLabel>(view, ComponentIds::popupSubtitle);
            ASSERT_TRUE(title && subtitle) << sample.name;
            EXPECT_EQ(title->text(), QStringLiteral("Something went wrong")) << sample.name;
            EXPECT_EQ(subtitle->textFormat(), Qt::PlainText);
            if (!sample.message.isEmpty()) {
                EXPECT_EQ(subtitle->text(), sample.message) << sample.name;
            } else {
                EXPECT_TRUE(subtitle->text().contains(QStringLiteral("cable unplugged"))) << sample.name;
            }
            // The title and subtitle account for two labels; a third would mean that extra text is
            // being shown.
            EXPECT_FALSE(view.findChildren<QLabel*>().size() > 2) << "no recovery or details shown";
            EXPECT_EQ(errorChild<ButtonView>(view, ComponentIds::popupCancel), nullptr);
            auto* continueButton = errorChild<ButtonView>(view, ComponentIds::popupConfirm);
            // With Cancel absent in every case, a fatal error leaves the popup with neither
            // button.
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
    QTest::mouseClick(errorChild<ButtonView>(view, ComponentIds::popupConfirm), Qt::LeftButton);
    QTest::keyClick(view.popup(), Qt::Key_Return);
    QTest::keyClick(view.popup(), Qt::Key_Escape);
    // The click and Return count once each and Escape adds nothing, giving 2. The same view takes
    // the keys after the first report, so it has to stay usable once it has signalled.
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
} // namespace tarnwick
