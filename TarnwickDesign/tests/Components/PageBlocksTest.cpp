/*
 * Each test builds a few design widgets, most of them in a window, and reads back their text,
 * size, colour or clicks. The language belongs to the whole process and not to a widget, so the
 * tests that switch it start from English and set English again at the end. Geometry and cut text
 * are read after show() and a run of the event loop, because that is when layouts place the
 * widgets. Most widgets live on the stack and own the children made for them.
 */
#include "TarnwickDesign/Components/BackLinkView.h"
#include "TarnwickDesign/Components/BrandHeroPillView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/LoadingView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The checks for cut text rely on this being wider than the 240 card and the 120 pill and label. A
// shorter title would fit and nothing would be cut.
constexpr LocalizedText kLong { "Test", "long",
    "A title far too long to fit on one line of a narrow card header" };

TEST(LoadingView, ShowsItsOwnMessageInsteadOfTheStandardOne)
{
    setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(LoadingView().message()->text(), QStringLiteral("Loading..."));
    const LoadingView custom(LocalizedText { "Test", "exits", "Checking exits" });
    const auto labels = custom.findChildren<QLabel*>();
    // Exactly one label means the custom message replaces the standard one and does not sit beside
    // it. It also has to be an ASSERT, as front() needs a list that is not empty.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), QStringLiteral("Checking exits"));
    setCurrentLanguage(AppLanguage::esLatin);
    EXPECT_EQ(LoadingView().message()->text(), QStringLiteral("Cargando..."));
    setCurrentLanguage(AppLanguage::en);
}

TEST(DisplayText, ComposedTextsAreComposedAgainWhenTheLanguageChanges)
{
    // A text with a value in it, made once at build time, kept the old language until a restart.
    setCurrentLanguage(AppLanguage::en);
    // The lookup sits inside the lambda, so each composition reads the language of that moment. A
    // string built outside it would stay "Done (2)" for good.
    const ComposedText count { []() -> QString {
        return ButtonLabels::done.resolve() + QStringLiteral(" (2)");
    } };
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    auto* label
        = new ThemedLabel(count, FontStyleToken::bodyDefault, std::nullopt, ThemedLabel::Lines::single);
    // The same characters as the composed text, but given as a plain string: this label has to
    // stay as it is when the others change.
    auto* verbatim = new ThemedLabel(
        QStringLiteral("Done (2)"), FontStyleToken::bodyDefault, std::nullopt, ThemedLabel::Lines::single);
    auto* button = new ButtonView(DisplayText(count), {});
    auto* row = new SettingsRowView(count, count, false);
    // The callback has run by the first check of the name, before any switch, and has to run again
    // after the change.
    applyInEachLanguage(&holder, [&holder] { holder.setAccessibleName(ButtonLabels::done.resolve()); });
    // The widgets were made without a parent. Adding them to the column hands them to the holder,
    // which deletes them with itself.
    for (QWidget* widget : std::initializer_list<QWidget*> { label, verbatim, button, row })
        column->addWidget(widget);
    holder.show();
    EXPECT_EQ(label->fullText(), QStringLiteral("Done (2)"));
    EXPECT_EQ(button->text(), QStringLiteral("Done (2)"));
    EXPECT_EQ(holder.accessibleName(), QStringLiteral("Done"));

    setCurrentLanguage(AppLanguage::esLatin);
    const QString spanish = ButtonLabels::done.resolve();
    // If both languages had the same word, the checks below would pass without any refresh.
    ASSERT_NE(spanish, QStringLiteral("Done"));
    // Handling one event can post another, so the queue is run three times before the texts are
    // read.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    EXPECT_EQ(label->fullText(), spanish + QStringLiteral(" (2)"));
    EXPECT_EQ(button->text(), spanish + QStringLiteral(" (2)"));
    EXPECT_EQ(button->accessibleName(), spanish + QStringLiteral(" (2)"));
    EXPECT_EQ(row->findChild<ThemedLabel*>(ComponentIds::rowSubtitle)->fullText(),
        spanish + QStringLiteral(" (2)"));
    EXPECT_EQ(holder.accessibleName(), spanish);
    // Outside text is never looked up.
    EXPECT_EQ(verbatim->fullText(), QStringLiteral("Done (2)"));
    setCurrentLanguage(AppLanguage::en);
    QApplication::processEvents();
}

TEST(ThemedLabel, ALongAddressWrapsInsideItselfAndStaysInItsRow)
{
    const QString email = QStringLiteral("maximiliana.fernandez-castellanos.de.la.pena@correo.example.com");
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    // Without margins the row gets the holder's whole width, so 240 is the limit for the title's
    // hint too.
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new SettingsRowView(email, QStringLiteral("Under the address"), false);
    column->addWidget(row);
    // The stretch takes up the spare part of the 400 height. Without it the row could grow, and
    // the title would be tall enough by accident.
    column->addStretch();
    auto* title = row->findChild<ThemedLabel*>(ComponentIds::rowTitle);
    auto* subtitle = row->findChild<ThemedLabel*>(ComponentIds::rowSubtitle);
    // As a plain wrapping label the address is one word wider than the row.
    EXPECT_GT(title->minimumSizeHint().width(), 240);

    // This comes before the resize: while the title asks for more than 240, the layout can keep
    // the window from getting that narrow.
    title->setLines(ThemedLabel::Lines::wrapInsideWords);
    holder.resize(240, 400);
    holder.show();
    QApplication::processEvents();
    EXPECT_EQ(title->fullText(), email);
    EXPECT_EQ(title->accessibleName(), email);
    EXPECT_FALSE(title->isElided());
    EXPECT_LE(title->minimumSizeHint().width(), 240);
    // Maps the title's right edge into the holder, so the title's offset inside the row counts as
    // well.
    EXPECT_LE(title->mapTo(&holder, QPoint(title->width(), 0)).x(), holder.width());
    // Every line of the address fits above the line under it.
    EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    // QRect::bottom() is y + height - 1, so a subtitle that starts right under the title passes.
    EXPECT_GE(subtitle->y(), title->geometry().bottom());
}

TEST(ThemedLabel, ItsHintFollowsTheTextAndTheStyleAndItsCutTheWidthItIsShownAt)
{
    // Works out the expected width from the label's present font, text and margins. A hint kept
    // from an earlier text or style then differs from it.
    const auto fresh = [](const ThemedLabel& label) {
        const QMargins margins = label.contentsMargins();
        return label.fontMetrics().horizontalAdvance(label.fullText()) + margins.left() + margins.right() + 1;
    };
    ThemedLabel label(
        QStringLiteral("Short"), FontStyleToken::bodyDefault, std::nullopt, ThemedLabel::Lines::single);
    const int shortWidth = label.sizeHint().width();
    EXPECT_EQ(shortWidth, fresh(label));
    label.setSource(QString::fromLatin1(kLong.english));
    EXPECT_EQ(label.sizeHint().width(), fresh(label));
    EXPECT_GT(label.sizeHint().width(), shortWidth);
    const int bodyWidth = label.sizeHint().width();
    // The text stays the same here, so the hint can change only through the style.
    label.setTextStyle(FontStyleToken::titleSheet);
    EXPECT_EQ(label.sizeHint().width(), fresh(label));
    EXPECT_NE(label.sizeHint().width(), bodyWidth);
    EXPECT_EQ(label.minimumSizeHint().height(), label.sizeHint().height());

    // Narrowed before it is first shown, it is cut to that width when it shows.
    QWidget window;
    label.setParent(&window);
    label.setGeometry(0, 0, 120, label.sizeHint().height());
    window.resize(200, 100);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(label.isElided());
    EXPECT_EQ(label.text(), label.fontMetrics().elidedText(label.fullText(), Qt::ElideRight, 120));
    // The window is declared after the label and so destroyed first, and a parent deletes its
    // children. Without this line it would delete an object that lives on the stack.
    label.setParent(nullptr);
}

TEST(ThemedLabel, ItsTextOpacityDimsItsThemeColourInEitherScheme)
{
    QWidget window;
    auto* label = new ThemedLabel(QStringLiteral("Dim"), FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, &window);
    // Asks for the theme on each call, so one lambda serves both schemes. The opacity multiplies
    // the colour's own alpha: 0.5 would become 0.3.
    const auto expected = [label] {
        QColor colour = ThemeEnvironment::themeFor(label).colour(TARNWICK_COLOUR(ds.text.primary));
        colour.setAlphaF(colour.alphaF() * 0.6);
        return colour;
    };
    label->setTextOpacity(0.6);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), expected());
    // A scheme change colours the label again, still dimmed.
    ThemeEnvironment::forceColourScheme(&window, ColourScheme::dark);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), expected());
    // rgb() leaves the alpha out, so dimming cannot explain the difference: the base colour itself
    // must have changed.
    EXPECT_NE(label->palette().color(QPalette::WindowText).rgb(),
        ThemeEnvironment::themeFor(nullptr).colour(TARNWICK_COLOUR(ds.text.primary)).rgb());
    // Opacity replaces the earlier value and does not build on it: after 0.6, setting 1.0 gives
    // the plain theme colour.
    label->setTextOpacity(1.0);
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
        ThemeEnvironment::themeFor(label).colour(TARNWICK_COLOUR(ds.text.primary)));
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
    // Only the shown text is cut; fullText() still gives the whole title.
    EXPECT_EQ(card.title()->fullText(), QString::fromLatin1(kLong.english));
}

TEST(BrandHeroPill, IsLightInTheDarkAppearanceAndCutsALongText)
{
    QWidget window;
    // The window is forced dark before the pill is made, so the pill cannot get its light scheme
    // from its parent.
    ThemeEnvironment::forceColourScheme(&window, ColourScheme::dark);
    auto* pill = new BrandHeroPillView(kLong, &window);
    pill->setFixedWidth(120);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(ThemeEnvironment::schemeFor(pill), ColourScheme::light);
    auto* label = pill->findChild<ThemedLabel*>(ComponentIds::pillText);
    EXPECT_TRUE(label->isElided());
}

TEST(BackLink, ClicksAnywhereOnItsChevronTextOrTheGapAndFromTheKeyboard)
{
    BackLinkView link(LocalizedText { "Test", "back", "Lockers" });
    link.show();
    QApplication::processEvents();
    QSignalSpy clicks(&link, &QAbstractButton::clicked);
    const auto* chevron = link.findChild<ThemeIconView*>();
    const auto* text = link.findChild<ThemedLabel*>();
    ASSERT_TRUE(chevron && text);
    EXPECT_EQ(text->fullText(), QStringLiteral("Lockers"));
    // Mapped into the link's coordinates, because a child's own geometry is relative to its direct
    // parent.
    const QRect chevronRect(chevron->mapTo(&link, QPoint()), chevron->size());
    const QRect textRect(text->mapTo(&link, QPoint()), text->size());
    ASSERT_LT(chevronRect.right() + 1, textRect.left()); // a gap lies between them
    // right() is the last column inside the chevron. If it is 19 and the text starts at 21, the
    // narrowest gap the assertion allows, x is 20 and lies in neither.
    const QPoint gap((chevronRect.right() + textRect.left()) / 2, textRect.center().y());
    for (const QPoint at : { chevronRect.center(), gap, textRect.center() })
        QTest::mouseClick(&link, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 3);

    EXPECT_TRUE(link.focusPolicy() & Qt::TabFocus);
    QTest::keyClick(&link, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 4);
}

} // namespace
} // namespace tarnwick
