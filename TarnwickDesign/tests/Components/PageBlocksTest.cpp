#include "TarnwickDesign/ThemeEnvironment.h"
#include "Tarnwick_Mac/Screens/Shell/BrandHeroPillView.h"
#include "Tarnwick_Mac/Screens/Shell/LoadingView.h"
#include "Tarnwick_Mac/Screens/Shell/PageView.h"
#include "Tarnwick_Mac/Screens/Shell/SettingsCardView.h"
#include "Tarnwick_Mac/Screens/Shell/SettingsRowView.h"
#include "Tarnwick_Mac/Screens/Shell/ShellIds.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

constexpr LocalizedText kLong { "Test", "long",
    "A title far too long to fit on one line of a narrow card header" };

TEST(LoadingView, ShowsItsOwnMessageInsteadOfTheStandardOne)
{
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(LoadingView().message()->text(), QStringLiteral("Loading..."));
    const LoadingView custom(LocalizedText { "Test", "exits", "Checking exits" });
    const auto labels = custom.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), QStringLiteral("Checking exits"));
    setCurrentLanguage(AppLanguage::esLatin);
    EXPECT_EQ(LoadingView().message()->text(), QStringLiteral("Cargando..."));
    setCurrentLanguage(AppLanguage::en);
}

TEST(PageHeader, StaysOneLineAndSixtyFourPointsHigh)
{
    PageView page(HeaderView::Content { kLong, kLong, ImageResources::Icons::sessions }, new QWidget);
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
    PageView scrolling(HeaderView::Content { kLong, kLong, ImageResources::Icons::sessions }, scroll);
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

TEST(ThemedLabel, ALongAddressWrapsInsideItselfAndStaysInItsRow)
{
    const QString email = QStringLiteral("maximiliana.fernandez-castellanos.de.la.pena@correo.example.com");
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new SettingsRowView(email, QStringLiteral("Under the address"), false);
    column->addWidget(row);
    column->addStretch();
    auto* title = row->findChild<ThemedLabel*>(ShellIds::rowTitle);
    auto* subtitle = row->findChild<ThemedLabel*>(ShellIds::rowSubtitle);
    // As a plain wrapping label the address is one word wider than the row.
    EXPECT_GT(title->minimumSizeHint().width(), 240);

    title->setLines(ThemedLabel::Lines::wrapInsideWords);
    holder.resize(240, 400);
    holder.show();
    QApplication::processEvents();
    EXPECT_EQ(title->fullText(), email);
    EXPECT_EQ(title->accessibleName(), email);
    EXPECT_FALSE(title->isElided());
    EXPECT_LE(title->minimumSizeHint().width(), 240);
    EXPECT_LE(title->mapTo(&holder, QPoint(title->width(), 0)).x(), holder.width());
    // Every line of the address fits above the line under it.
    EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    EXPECT_GE(subtitle->y(), title->geometry().bottom());
}

TEST(SettingsCard, KeepsItsTitleOnOneLineAndItsHeaderAtLeastFortyHigh)
{
    SettingsCardView card(
        kLong, std::nullopt, new SettingsRowView(QStringLiteral("Row"), std::nullopt, false));
    card.resize(240, 200);
    card.show();
    QApplication::processEvents();
    EXPECT_GE(card.header()->height(), SettingsCardView::headerMinimumHeight);
    EXPECT_TRUE(card.title()->isElided());
    EXPECT_EQ(card.title()->fullText(), QString::fromLatin1(kLong.english));
}

TEST(BrandHeroPill, IsLightInTheDarkAppearanceAndCutsALongText)
{
    QWidget window;
    ThemeEnvironment::forceColourScheme(&window, ColourScheme::dark);
    auto* pill = new BrandHeroPillView(kLong, &window);
    pill->setFixedWidth(120);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(ThemeEnvironment::schemeFor(pill), ColourScheme::light);
    auto* label = pill->findChild<ThemedLabel*>(ShellIds::pillText);
    EXPECT_TRUE(label->isElided());
}

} // namespace
} // namespace tarnwick
