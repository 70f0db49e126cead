// The page frame: the one-line header bar and where the page's content sits under it.
#include "TarnwickApp/Screens/Shell/PageView.h"

#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

constexpr LocalizedText kLongPageTitle { "Test", "long",
    "A title far too long to fit on one line of a narrow card header" };

TEST(PageHeader, StaysOneLineAndSixtyFourPointsHigh)
{
    PageView page(
        HeaderView::Content { kLongPageTitle, kLongPageTitle, ImageResources::Icons::sessions }, new QWidget);
    page.resize(260, 300);
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(page.header()->height(), HeaderView::barHeight);
    EXPECT_TRUE(page.header()->title()->isElided());
    EXPECT_TRUE(page.header()->subtitle()->isElided());
    // The content starts just under the header, inset by the page padding.
    const int padding = qRound(ThemeEnvironment::themeFor(&page).padding.page);
    EXPECT_EQ(page.contentArea()->y(), HeaderView::barHeight);
    EXPECT_EQ(page.contentArea()->layout()->contentsMargins(), QMargins(padding, padding, padding, padding));
}

TEST(PageView, AScrollingPageFillsTheAreaAndOtherContentSitsAtTheTop)
{
    // A page that scrolls by itself, with more on it than its first screenful.
    auto* scroll = new QScrollArea;
    auto* tall = new QWidget;
    tall->setMinimumHeight(2000);
    scroll->setWidget(tall);
    PageView scrolling(
        HeaderView::Content { kLongPageTitle, kLongPageTitle, ImageResources::Icons::sessions }, scroll);
    auto* label = new QLabel(QStringLiteral("Short"));
    PageView plain(std::nullopt, label);
    for (PageView* page : { &scrolling, &plain }) {
        page->resize(600, 700);
        page->show();
    }
    QApplication::processEvents();
    const QRect area = scrolling.contentArea()->contentsRect();
    EXPECT_EQ(scroll->height(),
        area.height() - scrolling.contentArea()->layout()->contentsMargins().top()
            - scrolling.contentArea()->layout()->contentsMargins().bottom());
    EXPECT_EQ(label->height(), label->sizeHint().height());
}

} // namespace
} // namespace tarnwick
