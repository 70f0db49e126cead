// The kit's smaller blocks: the popup sheet keeps the keyboard inside and scrolls what it cannot hold, a
// settings row lays out its texts and control, the page banner shows its texts as plain text inside its
// shadow's room, and an icon takes the size its token names.
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/RowParts.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The outside button shares the window's Tab chain, so without the sheet's own wrapping Tab could
// carry the focus to it.
TEST(PopupSheet, TabAndBacktabWrapAroundInsideTheSheet)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QPushButton(QStringLiteral("Outside"), &window);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    auto* first = new QPushButton(QStringLiteral("First"));
    auto* last = new QPushButton(QStringLiteral("Last"));
    contentLayout->addWidget(first);
    contentLayout->addWidget(last);
    auto* sheet = new PopupSheet(content, &window);
    layout->addWidget(outside);
    layout->addWidget(sheet);
    window.show();
    // Widgets report focus only in the active window, so the hasFocus checks below depend on this.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(sheet->content(), content);
    last->setFocus();
    // Tab on the last button must go round to the first, and Backtab on the first must go back to
    // the last.
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Backtab);
    EXPECT_TRUE(last->hasFocus());
    EXPECT_FALSE(outside->hasFocus());
}

TEST(PopupSheet, ASheetShorterThanItsContentScrollsItWholeAndFollowsTheFocus)
{
    QWidget window;
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    QList<QPushButton*> buttons;
    // Twelve buttons make the content clearly taller than the half height the sheet gets below.
    for (int i = 0; i < 12; ++i) {
        buttons << new QPushButton(QStringLiteral("Choice %1").arg(i));
        contentLayout->addWidget(buttons.last());
    }
    auto* sheet = new PopupSheet(content, &window);
    // Taken before the sheet is resized, as the full size it would like to have.
    const QSize wanted = sheet->sizeHint();
    EXPECT_EQ(wanted, content->sizeHint()) << "no room of its own when there is enough";
    // The sheet is in no layout, so its geometry is set by hand. If it wanted 400 pixels it gets
    // 200, and the other half can be reached only by scrolling.
    sheet->setGeometry(0, 0, wanted.width(), wanted.height() / 2);
    window.resize(wanted.width(), wanted.height() / 2);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    // Nothing squashed: every button keeps the height it asks for, and the content scrolls instead.
    for (QPushButton* button : buttons)
        EXPECT_GE(button->height(), button->sizeHint().height());
    EXPECT_GE(content->height(), content->sizeHint().height());
    // Equal widths also mean that no scroll bar takes room from the content.
    EXPECT_EQ(content->width(), sheet->width()) << "never sideways";
    // The keyboard's focus brings the last button into view.
    buttons.last()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Mapping to the sheet takes the scroll offset into account; the button's own geometry would
    // be the same before and after scrolling.
    const QRect shown(buttons.last()->mapTo(sheet, QPoint()), buttons.last()->size());
    EXPECT_TRUE(sheet->rect().contains(shown));
}

TEST(SettingsRow, ShowsItsTextsPlainAndItsControlAtTheTrailingEdge)
{
    auto* control = new QPushButton(QStringLiteral("Enable"));
    // No subtitle is given, so the row must not create an empty subtitle label, which is checked
    // below.
    SettingsRowView row(QStringLiteral("<i>Open</i> at login"), std::nullopt, true, control);
    row.resize(400, row.sizeHint().height());
    row.show();
    QApplication::processEvents();
    auto* title = row.findChild<QLabel*>(ComponentIds::rowTitle);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.findChild<QLabel*>(ComponentIds::rowSubtitle), nullptr);
    EXPECT_TRUE(row.showsDivider());
    // Both positions are mapped to the row, since the title and the control need not share a
    // parent.
    const QPoint controlLeft = control->mapTo(&row, QPoint(0, 0));
    const QPoint titleRight = title->mapTo(&row, QPoint(title->width(), 0));
    EXPECT_GE(controlLeft.x() - titleRight.x(), SettingsRowView::leastGap);
    // The control's right edge has to meet the row's own edge at 400, give or take a pixel of
    // rounding.
    EXPECT_NEAR(controlLeft.x() + control->width(), row.width(), 1);

    SettingsRowView withSubtitle(QStringLiteral("Version"), QStringLiteral("0.1.0"), false);
    auto* subtitle = withSubtitle.findChild<QLabel*>(ComponentIds::rowSubtitle);
    ASSERT_TRUE(subtitle);
    EXPECT_EQ(subtitle->text(), QStringLiteral("0.1.0"));
}

TEST(SettingsRow, TooNarrowForItsControlBesideTheTextsItPutsItUnderThem)
{
    auto* control = new QPushButton(QStringLiteral("English | Espanol"));
    // A fixed least width makes the outcome predictable: at 700 there are 400 pixels left for the
    // texts, at 360 only 60.
    control->setMinimumWidth(300);
    SettingsRowView row(
        QStringLiteral("App language"), QStringLiteral("Menus and pages use it at once."), false, control);
    auto* title = row.findChild<QLabel*>(ComponentIds::rowTitle);
    ASSERT_TRUE(title);
    // Lays the row out at a given width and leaves it settled, so that isStacked and the positions
    // can be read straight after the call.
    const auto layOut = [&row](int width) {
        row.resize(
            width, row.heightForWidth(width) > 0 ? row.heightForWidth(width) : row.sizeHint().height());
        row.show();
        QApplication::processEvents();
        row.layout()->activate();
    };
    layOut(700);
    EXPECT_FALSE(row.isStacked());
    EXPECT_GT(control->mapTo(&row, QPoint()).x(), title->mapTo(&row, QPoint()).x() + title->width());
    // A width the two cannot share: the row asks for no more than the wider of them and stacks.
    EXPECT_LE(row.minimumSizeHint().width(), 360);
    layOut(360);
    EXPECT_TRUE(row.isStacked());
    EXPECT_GE(control->mapTo(&row, QPoint()).y(), title->mapTo(&row, QPoint()).y() + title->height());
    EXPECT_LE(control->mapTo(&row, QPoint()).x() + control->width(), row.width());
    // Going wide again shows that stacking is worked out from the current width and does not
    // stick.
    layOut(700);
    EXPECT_FALSE(row.isStacked());
}

TEST(PageBanner, ShowsItsTextsAndActionsOnACardInsideItsShadowRoom)
{
    auto* action
        = new ButtonView(ButtonLabels::startSession, { ThemeButtonVariant::primary, ThemeButtonSize::m });
    PageBannerView banner(ImageResources::Icons::pobbi, LocalizedText { "Test", "t", "Ready?" },
        LocalizedText { "Test", "s", "Pick a <b>group</b>" }, { action });
    // The height is asked for at the width the banner gets, as its texts may wrap.
    banner.resize(600, banner.heightForWidth(600));
    banner.show();
    QApplication::processEvents();
    auto* title = banner.findChild<QLabel*>(ComponentIds::bannerTitle);
    auto* subtitle = banner.findChild<QLabel*>(ComponentIds::bannerSubtitle);
    ASSERT_TRUE(title && subtitle);
    EXPECT_EQ(subtitle->textFormat(), Qt::PlainText);
    EXPECT_TRUE(banner.isAncestorOf(action));
    const QMarginsF room
        = ThemePainting::shadowMargins(ThemeEnvironment::themeFor(&banner).shadows.dsWelcomeHero);
    EXPECT_EQ(banner.cardRect(), QRectF(banner.rect()).marginsRemoved(room));
    // The button's geometry is relative to its parent, so it is moved by the parent's position in
    // the banner before it is compared with the card.
    EXPECT_TRUE(banner.cardRect().contains(
        QRectF(action->geometry().translated(action->parentWidget()->mapTo(&banner, QPoint())))));
}

TEST(ThemeIconView, TakesTheSizeOfItsTokenAndLetsClicksThrough)
{
    // A pointer to a member of the icon sizes is looked up in the theme, while the constant token
    // further down gives 150 whatever the theme says.
    ThemeIconView icon(ImageResources::Icons::pobbi, &ThemeIconSizes::md);
    const int side = qRound(ThemeEnvironment::themeFor(&icon).iconSizes.md);
    EXPECT_EQ(icon.sizeHint(), QSize(side, side));
    // With this attribute Qt passes mouse events to the widget beneath, so an icon on a button
    // does not swallow the click.
    EXPECT_TRUE(icon.testAttribute(Qt::WA_TransparentForMouseEvents));
    ThemeIconView fixed(ImageResources::Icons::pobbi, IconSizeToken::constant(150));
    EXPECT_EQ(fixed.sizeHint(), QSize(150, 150));
}

// A row button's focus ring goes round its content: whatever its layout holds stays inside the ring,
// with a gap, and the button reports the room in its size.
TEST(PlainRowButton, ItsContentStaysInsideTheFocusRing)
{
    QWidget window;
    auto* outer = new QVBoxLayout(&window);
    auto* button = new PlainRowButton(&window);
    auto* row = new QHBoxLayout(button);
    // The layout asks for no margins, so the gap checked below has to come from the button itself.
    row->setContentsMargins(0, 0, 0, 0);
    auto* tile = new QLabel(QStringLiteral("icon"), button);
    auto* title = new QLabel(QStringLiteral("Social media"), button);
    row->addWidget(tile);
    // The stretch lets the title fill the rest of the row, which puts its right edge as close to
    // the ring as the layout allows.
    row->addWidget(title, 1);
    outer->addWidget(button);
    window.resize(320, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const double ring = ThemePainting::focusRingRoom(ThemeEnvironment::themeFor(button));
    // With a ring room of 3, a button of 100 by 40 leaves the rectangle from (3, 3) to (97, 37)
    // for its children.
    const QRectF inside = QRectF(button->rect()).adjusted(ring, ring, -ring, -ring);
    for (QWidget* child : { static_cast<QWidget*>(tile), static_cast<QWidget*>(title) })
        EXPECT_TRUE(inside.contains(QRectF(child->geometry())))
            << child->geometry().x() << "," << child->geometry().y();
    // The room is rounded up on each side: 2.5 would count as 3 above and 3 below, so the button
    // must be at least 6 taller than the tile.
    EXPECT_GE(button->sizeHint().height(), tile->sizeHint().height() + 2 * qCeil(ring));
}

} // namespace
} // namespace tarnwick
