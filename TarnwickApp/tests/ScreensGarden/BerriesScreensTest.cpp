#include "../Garden/GardenHarness.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryGardenViewModel.h"
#include "TarnwickApp/Screens/Garden/BerriesIds.h"
#include "TarnwickApp/Screens/Garden/BerryGardenCanvas.h"
#include "TarnwickApp/Screens/Garden/BerryGardenPageView.h"
#include "TarnwickApp/Screens/Garden/BerryMotion.h"
#include "TarnwickApp/Screens/Garden/BerryPieces.h"
#include "TarnwickApp/Screens/Garden/BerrySectionViews.h"
#include "TarnwickApp/Screens/Garden/GardenCardView.h"
#include "TarnwickApp/Screens/Garden/GardenIds.h"
#include "TarnwickApp/testing/RecordingTonePlayer.h"
#include "TarnwickApp/testing/SteppedTimerFactory.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "TarnwickDesign/Components/StackView.h"

#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <limits>

namespace tarnwick {
namespace {

using namespace test;

// The Berries page over a bush with `ripe` ripe blueberries, offscreen.
struct PageHarness : BerryHarness
{
    fakes::SteppedTimerFactory timers { clock };
    fakes::RecordingTonePlayer tones;
    std::unique_ptr<BerryGardenViewModel> viewModel;
    std::unique_ptr<BerryGardenPageView> page;
    QList<Berry> ripe;

    explicit PageHarness(int berries, int width = 900)
    {
        BerryBushState state;
        state.startedAt = utc(2027, 1, 1);
        state.seed = 7;
        for (int i = 0; i < 60; ++i)
            state.picked.append(makeBerry(QStringLiteral("raspberry"), 1, 0, utc(2026, 12, 2)));
        for (int i = 0; i < berries; ++i)
            ripe.append(makeBerry(QStringLiteral("blueberry"), 1, i));
        state.ripe = ripe;
        install(state);
        viewModel = std::make_unique<BerryGardenViewModel>(*service, clock, [] { return gardenUtc(); });
        page = std::make_unique<BerryGardenPageView>(*viewModel,
            std::make_unique<BerryGardenController>(
                *service, tones, clock, timers, [] { return gardenUtc(); }),
            clock, timers);
        page->resize(width, 1400);
        page->show();
        QCoreApplication::processEvents();
    }

    template <typename T = QWidget> T* find(const QString& name) const { return page->findChild<T*>(name); }
};

TEST(BerriesPage, PickAllShowsFromTwoRipeBerriesWaitsWhileBusyAndPicksThemAll)
{
    {
        PageHarness one(1);
        EXPECT_FALSE(one.find(berriesids::pickAll)->isVisible());
    }
    PageHarness h(3);
    auto* pickAll = h.find<ButtonView>(berriesids::pickAll);
    ASSERT_NE(pickAll, nullptr);
    EXPECT_TRUE(pickAll->isVisible());
    EXPECT_TRUE(pickAll->isEnabled());

    // A berry in the air keeps the garden busy: "Pick all" waits.
    const GardenModel model = GardenModel::make(h.service->state(), h.clock.now(), false, gardenUtc());
    h.page->controller().tapBerry(h.ripe[0], model.spotPosition(h.ripe[0]));
    EXPECT_FALSE(pickAll->isEnabled());
    h.timers.advance(5);
    ASSERT_TRUE(pickAll->isEnabled());
    EXPECT_EQ(h.service->state().ripe.size(), 2);

    QTest::mouseClick(pickAll, Qt::LeftButton, {}, pickAll->plateRect().center().toPoint());
    h.timers.advance(10);
    EXPECT_TRUE(h.service->state().ripe.isEmpty());
    EXPECT_EQ(h.service->state().picked.size(), 63);
    EXPECT_FALSE(pickAll->isVisible());
}

// "Pick all" turns itself off while the berries fly; the focus it hands on must not scroll the page
// away from the garden.
TEST(BerriesPage, PickAllTurningItselfOffLeavesThePageWhereItIs)
{
    PageHarness h(3);
    h.page->resize(900, 560);
    h.page->activateWindow();
    QCoreApplication::processEvents();
    auto* pickAll = h.find<ButtonView>(berriesids::pickAll);
    ASSERT_NE(pickAll, nullptr);
    pickAll->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pickAll->hasFocus());
    const int before = h.page->verticalScrollBar()->value();
    ASSERT_GT(h.page->verticalScrollBar()->maximum(), before + 100) << "the page must scroll for this test";

    QTest::mouseClick(pickAll, Qt::LeftButton, {}, pickAll->plateRect().center().toPoint());
    EXPECT_FALSE(pickAll->isEnabled());
    EXPECT_EQ(h.page->verticalScrollBar()->value(), before);
}

TEST(BerriesPage, TheSelectorAndTheMenuStayInStepWithTheChosenSection)
{
    PageHarness h(0, 900);
    auto* selector = h.find<SelectorView>(berriesids::sectionSelector);
    auto* menu = h.find<QComboBox>(berriesids::sectionMenu);
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(selector->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_NE(h.find(berriesids::growth), nullptr);

    // A click on the third segment opens the berry book; the menu follows.
    QTest::mouseClick(selector->track()->button(2), Qt::LeftButton);
    EXPECT_EQ(h.viewModel->state().section, BerrySection::book);
    EXPECT_EQ(menu->currentIndex(), 2);
    QCoreApplication::processEvents();
    EXPECT_NE(h.find(berriesids::book), nullptr);

    // Narrow, the menu stands in for the selector; choosing in it moves the selector too.
    h.page->resize(520, 1400);
    QCoreApplication::processEvents();

    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(selector->isVisible());
    menu->setFocus();
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(h.viewModel->state().section, BerrySection::shelf);
    ASSERT_TRUE(selector->selectedEntry().has_value());
    EXPECT_EQ(selector->selectedEntry()->id, int(BerrySection::shelf));

    // The section outlives the page.
    h.page.reset();
    EXPECT_EQ(h.viewModel->state().section, BerrySection::shelf);
}

TEST(BerriesPage, AtTheWindowsLeastWidthNothingHoldsThePageWiderThanItIs)
{
    // The page's width in the window at its least width (720) beside the widest sidebar (280), its
    // handle and the page's padding.
    const int least = 720 - 280 - 1 - 2 * 16;
    PageHarness h(3, least);
    const auto totalsBeside = [&h] {
        const QWidget* headline = h.find(berriesids::headline);
        const QWidget* picked = h.find(berriesids::pickedTotal);
        return picked->mapTo(h.page.get(), QPoint()).y()
            < headline->mapTo(h.page.get(), QPoint()).y() + headline->height();
    };
    EXPECT_FALSE(totalsBeside());
    for (const BerrySection section : allBerrySections()) {
        SCOPED_TRACE(int(section));
        h.viewModel->setSection(section);
        QCoreApplication::processEvents();
        EXPECT_LE(h.page->widget()->minimumSizeHint().width(), h.page->viewport()->width());
        EXPECT_LE(h.page->widget()->width(), h.page->viewport()->width());
        const QWidget* weight = h.find(berriesids::weightTotal);
        EXPECT_LE(weight->mapTo(h.page.get(), QPoint(weight->width(), 0)).x(), h.page->viewport()->width());
    }

    // Wide, the totals stand beside the texts; narrow again, below them.
    h.page->resize(900, 1400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(totalsBeside());
    h.page->resize(least, 1400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(totalsBeside());
}

TEST(BerriesPage, ARareFindsCardLiesOverThePageUntilItIsClosed)
{
    PageHarness h(2);
    Berry rare = makeBerry(QStringLiteral("golden"), 1, 1);
    BerryBushState state = h.service->state();
    state.ripe[1] = rare;
    h.install(state);
    const GardenModel model = GardenModel::make(h.service->state(), h.clock.now(), false, gardenUtc());
    h.page->controller().tapBerry(rare, model.spotPosition(rare));
    h.timers.advance(3);
    auto* card = h.find<GardenCardView>(gardenids::card);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->geometry(), h.page->rect());

    auto* close = card->findChild<QAbstractButton*>(gardenids::cardButton);
    ASSERT_NE(close, nullptr);
    const QPointer<GardenCardView> shown(card);
    QTest::mouseClick(close, Qt::LeftButton);
    h.timers.advance(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(h.service->state().picked.last().id, rare.id);
}

TEST(BerriesPage, LeavingThePageClosesTheGardenAndComingBackOpensIt)
{
    PageHarness h(2);
    EXPECT_FALSE(h.page->controller().closed());
    h.page->hide();
    EXPECT_TRUE(h.page->controller().closed());
    h.page->show();
    EXPECT_FALSE(h.page->controller().closed());
}

// Minimising hides the page without leaving it: a rare find's card stays up, and only the frames stop.
TEST(BerriesPage, MinimisingKeepsTheGardenAsItIsAndStopsOnlyItsFrames)
{
    PageHarness h(2);
    Berry rare = makeBerry(QStringLiteral("golden"), 1, 1);
    BerryBushState state = h.service->state();
    state.ripe[1] = rare;
    h.install(state);
    const GardenModel model = GardenModel::make(h.service->state(), h.clock.now(), false, gardenUtc());
    h.page->controller().tapBerry(rare, model.spotPosition(rare));
    h.timers.advance(3);
    const QPointer<GardenCardView> card = h.find<GardenCardView>(gardenids::card);
    ASSERT_FALSE(card.isNull());
    ASSERT_TRUE(h.page->canvas().ticking());

    h.page->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(h.page->controller().closed());
    EXPECT_TRUE(h.page->controller().card().has_value());
    EXPECT_FALSE(card.isNull());
    EXPECT_TRUE(h.page->controller().held().contains(rare.id));
    EXPECT_FALSE(h.page->canvas().ticking());
    EXPECT_FALSE(card->ticking());
    EXPECT_FALSE(h.page->motion().onScreen());

    h.page->showNormal();
    QCoreApplication::processEvents();
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(h.page->canvas().ticking());
    EXPECT_TRUE(card->ticking());
    EXPECT_TRUE(h.page->motion().onScreen());
    QTest::mouseClick(card->findChild<QAbstractButton*>(gardenids::cardButton), Qt::LeftButton);
    h.timers.advance(5);
    EXPECT_EQ(h.service->state().picked.last().id, rare.id); // the held berry flies once its card closes
}

// The page's garden, with its rounded corners, is one opaque canvas: once painted, its calm frames
// repaint what moved, not the whole garden, also while the page is scrolled so the garden shows in part.
// (Its falling snow takes more pieces than a frame repaints at most; the limit is lifted.)
TEST(BerriesPage, TheCalmGardenRepaintsWhatMovesScrolledOrNot)
{
    for (const int scrolled : { 0, 120 }) {
        PageHarness h(3, 900);
        h.page->resize(900, 600);
        h.page->verticalScrollBar()->setValue(scrolled);
        BerryGardenCanvas& canvas = h.page->canvas();
        canvas.setRepaintPieces(std::numeric_limits<int>::max());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(h.page.get()));
        ASSERT_EQ(canvas.visibleRegion().isEmpty(), false);
        ASSERT_EQ(canvas.visibleRegion() == QRegion(canvas.rect()), scrolled == 0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(canvas.ticking());
        QList<QRegion> asked;
        canvas.setRepaintHook([&](const QRegion& region) { asked.append(region); });
        for (int frame = 0; frame < 10; ++frame) {
            h.timers.advance(0.1);
            QCoreApplication::processEvents();
        }
        EXPECT_GE(asked.size(), 5) << scrolled;
        for (const QRegion& region : std::as_const(asked))
            EXPECT_NE(region, QRegion(canvas.rect())) << scrolled;
    }
}

TEST(BerriesPage, AfterEachResizeThePageHasNoBandAndTheShelfIsAsHighAsItsWidthNeeds)
{
    PageHarness h(3, 960);
    BerryBushState bush = h.service->state();
    for (int month = 1; month <= 12; ++month)
        bush.picked.append(makeBerry(QStringLiteral("blueberry"), 1, 0, utc(2026, month, 13)));
    h.install(bush);
    h.viewModel->setSection(BerrySection::shelf);
    QCoreApplication::processEvents();
    auto* shelf = h.find<BerryShelfSection>(berriesids::shelf);
    ASSERT_NE(shelf, nullptr);
    // The page in a window, as the program shows it.
    QWidget window;
    auto* windowLayout = new QVBoxLayout(&window);
    windowLayout->addWidget(h.page.get());
    window.show();
    QCoreApplication::processEvents();
    // One pass of the event loop, as a window gets between a resize and its next frame: the garden
    // above must not grow after the shelf was placed, squeezing or stretching it.
    for (const int width : { 520, 960, 640, 520, 960 }) {
        SCOPED_TRACE(width);
        window.resize(width, 1400);
        QCoreApplication::processEvents();
        EXPECT_EQ(shelf->height(), shelf->heightForWidth(shelf->width()));
        // Each part of the page follows the one above at the page's spacing: no band anywhere.
        const auto* column = qobject_cast<const StackView*>(h.find(berriesids::sectionArea)->parentWidget());
        ASSERT_NE(column, nullptr);
        const QWidget* above = nullptr;
        for (int i = 0; i < column->boxLayout()->count(); ++i) {
            const QWidget* part = column->boxLayout()->itemAt(i)->widget();
            if (!part || !part->isVisible())
                continue;
            if (above) {
                EXPECT_EQ(part->y() - above->geometry().bottom() - 1, column->boxLayout()->spacing())
                    << part->objectName().toStdString();
            }
            above = part;
        }
        const QWidget* lately = shelf->latelyCard();
        EXPECT_GE(lately->height(), lately->heightForWidth(lately->width()));
    }
    h.page->setParent(nullptr); // the harness owns it
}

TEST(BerriesSections, OneGrowthTileIsMarkedAndTheShelfStacksBelow640)
{
    EnglishLocale english;
    BerryBushState bush;
    for (int i = 0; i < 16; ++i)
        bush.picked.append(makeBerry(QStringLiteral("blueberry"), 1, 0, utc(2026, 12, 2)));
    std::unique_ptr<QWidget> growth(
        makeBerryGrowthSection(berrypage::growth(bush, utc(2027, 1, 15), gardenUtc())));
    growth->resize(800, 900);
    growth->show();
    int marked = 0;
    for (int stage = 0; stage < 8; ++stage) {
        auto* tile = growth->findChild<QWidget*>(berriesids::growthTilePrefix + QString::number(stage));
        ASSERT_NE(tile, nullptr) << stage;
        if (tile->property("here").toBool()) {
            ++marked;
            EXPECT_EQ(stage, 3); // 16 picks: a shrub
        }
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(growth->findChildren<QWidget*>(berriesids::hereChip).size(), 1);

    ManualClock clock { utc(2027, 1, 15, 12) };
    BerryShelfSection shelf(berrypage::shelf(bush, utc(2027, 1, 15), gardenUtc()), clock);
    EXPECT_TRUE(shelf.isWide()); // before the first measurement
    shelf.show();
    for (const auto& [width, wide] :
        { std::pair { 639, false }, std::pair { 640, true }, std::pair { 500, false } }) {
        shelf.resize(width, 900);
        QCoreApplication::processEvents();
        EXPECT_EQ(shelf.isWide(), wide) << width;
        if (wide)
            EXPECT_LE(shelf.latelyCard()->width(), 290);
        else
            EXPECT_GT(shelf.latelyCard()->width(), 290) << width;
    }
}

// A clock that notes when it is read.
class BerriesAskedClock final : public Clock
{
public:
    QDateTime now() const override
    {
        ++asked;
        return utc(2027, 1, 15, 12);
    }
    mutable int asked = 0;
};

TEST(BerriesSections, TheShelfCutsNoJarTextNameOrDateInEitherLanguage)
{
    EnglishLocale english;
    BerryBushState bush;
    for (int month = 1; month <= 12; ++month)
        bush.picked.append(makeBerry(QStringLiteral("blueberry"), 1, 0, utc(2026, month, 13)));
    for (const char* kind : { "frost", "ember", "gooseberry", "golden", "frost", "prism", "star", "frost" })
        bush.picked.append(makeBerry(QString::fromLatin1(kind), 1, 0, utc(2027, 1, 13)));
    BerriesAskedClock clock;
    const AppLanguage before = currentLanguage();
    for (const AppLanguage language : { AppLanguage::en, AppLanguage::esLatin }) {
        setCurrentLanguage(language);
        // On the page the section stands at the top of a taller column, as high as its width needs.
        QWidget column;
        auto* columnLayout = new QVBoxLayout(&column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        auto* shelfSection
            = new BerryShelfSection(berrypage::shelf(bush, utc(2027, 1, 15), gardenUtc()), clock);
        columnLayout->addWidget(shelfSection, 0, Qt::AlignTop);
        columnLayout->addStretch();
        BerryShelfSection& shelf = *shelfSection;
        column.show();
        // Back to wide after narrow: the height must be measured for the side-by-side cards.
        for (const int width : { 960, 640, 520, 960 }) {
            SCOPED_TRACE(testing::Message() << int(language) << " at " << width);
            column.resize(width, 2400);
            QCoreApplication::processEvents();
            // No spare band: the intro is as high as its lines, and the jars follow it at the
            // column's spacing.
            const auto* intro = shelf.findChild<ThemedLabel*>(berriesids::shelfIntro);
            ASSERT_NE(intro, nullptr);
            const auto* jarCard = shelf.findChild<QScrollArea*>(berriesids::shelfJars)->parentWidget();
            const auto* introColumn = qobject_cast<const StackView*>(intro->parentWidget());
            ASSERT_NE(introColumn, nullptr);
            EXPECT_EQ(intro->height(), intro->heightForWidth(intro->width()));
            const int introTextBottom
                = intro->mapTo(&shelf, QPoint(0, intro->heightForWidth(intro->width()))).y();
            EXPECT_LE(jarCard->mapTo(&shelf, QPoint(0, 0)).y() - introTextBottom,
                introColumn->boxLayout()->spacing());
            EXPECT_EQ(shelf.height(), shelf.heightForWidth(width));
            for (const ThemedLabel* label : shelf.findChildren<ThemedLabel*>()) {
                SCOPED_TRACE(label->fullText().toStdString());
                EXPECT_FALSE(label->isElided());
                // No word is wider than its label: a wrapping label cannot break one.
                for (const QString& word : label->fullText().split(QLatin1Char(' ')))
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(word), label->contentsRect().width())
                        << word.toStdString();
                EXPECT_GE(label->height(),
                    label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                               : label->sizeHint().height());
                EXPECT_GE(label->width(), label->hasHeightForWidth() ? 1 : label->sizeHint().width());
            }
        }
        // The current month's jar, at the right end, is in view whole.
        const QWidget* current = shelf.findChild<QWidget*>(berriesids::jarPrefix + QStringLiteral("2027-01"));
        const auto* jars = shelf.findChild<QScrollArea*>(berriesids::shelfJars);
        ASSERT_NE(jars, nullptr);
        ASSERT_NE(current, nullptr);
        const QRect inView(current->mapTo(jars->viewport(), QPoint(0, 0)), current->size());
        EXPECT_TRUE(jars->viewport()->rect().contains(inView));
        // The jars are drawn at the page's clock, not the machine's.
        clock.asked = 0;
        shelf.grab();
        EXPECT_GT(clock.asked, 0);
    }
    setCurrentLanguage(before);
}

TEST(BerriesSections, ANarrowVisitorCardWrapsItsChipRatherThanCuttingIt)
{
    EnglishLocale english;
    BerryBushState bush;
    for (int i = 0; i < 30; ++i)
        bush.picked.append(makeBerry(QStringLiteral("blueberry"), 1, 0, utc(2026, 12, 2)));
    bush.visitors.insert(QStringLiteral("bees"), utc(2026, 9, 30));
    // Spanish chips are the longest: "Aquí desde el 30 sept", "Faltan 4,9 kg".
    const AppLanguage before = currentLanguage();
    setCurrentLanguage(AppLanguage::esLatin);
    std::unique_ptr<QWidget> section(makeBerryVisitorsSection(berrypage::visitors(bush)));
    setCurrentLanguage(before);
    section->show();
    for (const int width : { 900, 330, 140 }) {
        section->resize(width, 3000);
        QCoreApplication::processEvents();
        const QList<Capsule*> chips = section->findChildren<Capsule*>(berriesids::visitorChip);
        ASSERT_EQ(chips.size(), 5);
        for (const Capsule* chip : chips) {
            SCOPED_TRACE(width);
            EXPECT_EQ(chip->label()->text(), chip->label()->fullText());
            EXPECT_LE(chip->geometry().right(), chip->parentWidget()->contentsRect().right());
            EXPECT_GE(chip->height(), chip->heightForWidth(chip->width()));
        }
    }
}

// Reduced motion for one test.
struct BerriesReducedMotion
{
    BerriesReducedMotion() { MotionPreference::instance().setReducedMotion(true); }
    ~BerriesReducedMotion() { MotionPreference::instance().setReducedMotion(false); }
};

TEST(BerriesMotion, OneTimerRunsWhileAGlowingBerryOrAVisitorMovesOnScreen)
{
    PageHarness h(0);
    BerryBushState state = h.service->state();
    state.picked.append(makeBerry(QStringLiteral("golden"), 1, 0, utc(2026, 12, 3)));
    h.install(state);
    BerryMotion& motion = h.page->motion();
    // Once the totals and bars have come to rest, the growth section holds nothing that runs on.
    h.timers.advance(1.5);
    EXPECT_FALSE(motion.running());

    h.viewModel->setSection(BerrySection::book);
    QCoreApplication::processEvents();
    auto* golden = h.find(berriesids::bookCardPrefix + QStringLiteral("golden"))->findChild<BerryIcon*>();
    auto* moon = h.find(berriesids::bookCardPrefix + QStringLiteral("moon"))->findChild<BerryIcon*>();
    auto* blueberry
        = h.find(berriesids::bookCardPrefix + QStringLiteral("blueberry"))->findChild<BerryIcon*>();
    ASSERT_TRUE(golden && moon && blueberry);
    EXPECT_TRUE(golden->glows());
    EXPECT_TRUE(motion.contains(golden));
    // Not found yet, or everyday: painted once.
    EXPECT_FALSE(motion.contains(moon));
    EXPECT_FALSE(motion.contains(blueberry));
    EXPECT_TRUE(motion.running());
    EXPECT_EQ(motion.interval(), BerryMotion::timelineIntervalMs);
    h.timers.advance(0.5);
    EXPECT_NE(motion.timelineSeconds(), 0);

    // Hidden, nothing runs; back on screen, it runs on.
    h.page->hide();
    EXPECT_FALSE(motion.running());
    h.page->show();
    EXPECT_TRUE(motion.running());
    {
        const BerriesReducedMotion reduced;
        EXPECT_FALSE(motion.running());
        EXPECT_EQ(motion.timelineSeconds(), 0); // the still frame: a halo at 0.55
        EXPECT_DOUBLE_EQ(BerryIcon::glowOpacity(motion.timelineSeconds()), 0.55);
    }
    EXPECT_TRUE(motion.running());

    h.viewModel->setSection(BerrySection::visitors);
    QCoreApplication::processEvents();
    const QList<BerryVisitorPortrait*> portraits
        = h.find(berriesids::visitors)->findChildren<BerryVisitorPortrait*>();
    ASSERT_EQ(portraits.size(), 5);
    for (const BerryVisitorPortrait* portrait : portraits)
        EXPECT_TRUE(portrait->moving() && motion.contains(portrait));
    // The one beside the totals stands still.
    EXPECT_FALSE(h.find(berriesids::nextVisitor)->findChild<BerryVisitorPortrait*>()->moving());

    h.viewModel->setSection(BerrySection::shelf);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(motion.running());
}

TEST(BerriesMotion, BarsSpringAndTotalsRollToANewValueThenRest)
{
    EnglishLocale english;
    PageHarness h(2); // 60 raspberries picked: 180 g of the bees' 250
    BerryMotion& motion = h.page->motion();
    auto* next = h.find<BerryNextVisitor>(berriesids::nextVisitor);
    auto* picked = h.find<BerryTotalView>(berriesids::pickedTotal);
    ASSERT_TRUE(next && picked);
    GrowBar* bar = next->bar();
    EXPECT_DOUBLE_EQ(bar->shownFraction(), 0.72);
    EXPECT_FALSE(picked->rolling());

    ASSERT_TRUE(h.service->pick(h.ripe[0].id).has_value()); // 2 g more
    EXPECT_DOUBLE_EQ(bar->fraction(), 0.728);
    EXPECT_DOUBLE_EQ(bar->shownFraction(), 0.72); // on its way from where it stood
    EXPECT_EQ(picked->valueLabel()->fullText(), QStringLiteral("61"));
    EXPECT_TRUE(picked->rolling());
    EXPECT_TRUE(motion.running());
    EXPECT_EQ(motion.interval(), BerryMotion::transitionIntervalMs);

    h.timers.advance(0.15);
    EXPECT_GT(bar->shownFraction(), 0.72);
    EXPECT_NE(bar->shownFraction(), 0.728);
    EXPECT_TRUE(picked->rolling());

    // At rest within a second; then nothing on the growth section runs.
    h.timers.advance(1);
    EXPECT_DOUBLE_EQ(bar->shownFraction(), 0.728);
    EXPECT_FALSE(picked->rolling());
    EXPECT_TRUE(picked->valueLabel()->isVisible());
    EXPECT_FALSE(motion.running());

    // Reduced motion: the new values stand at once.
    const BerriesReducedMotion reduced;
    ASSERT_TRUE(h.service->pick(h.ripe[1].id).has_value());
    EXPECT_DOUBLE_EQ(bar->shownFraction(), 0.736);
    EXPECT_FALSE(picked->rolling());
    EXPECT_EQ(picked->valueLabel()->fullText(), QStringLiteral("62"));
    EXPECT_FALSE(motion.running());
}

TEST(BerriesMotion, TheGrowthBannerSlidesDownFadingInAndGoesBackUp)
{
    BerrySpring spring { 0.4, 0.8 };
    EXPECT_EQ(spring.progress(0), 0);
    EXPECT_EQ(spring.progress(spring.settleSeconds()), 1);
    EXPECT_GT(spring.progress(0.2), 0.5);

    ManualClock clock;
    fakes::SteppedTimerFactory timers { clock };
    BerryMotion motion(clock, timers);
    QWidget garden;
    garden.resize(600, 300);
    auto* banner = new BerryGrowthBanner(&garden);
    banner->setMotion(&motion);
    banner->place(600, 12);
    garden.show();
    motion.setOnScreen(true);

    banner->setText(QStringLiteral("Your bush grew. It's now a Shrub."));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->offset(), 12 + banner->height()); // just above the garden's top edge
    EXPECT_EQ(banner->opacity(), 0);
    timers.advance(0.1);
    EXPECT_GT(banner->opacity(), 0);
    EXPECT_LT(banner->offset(), 12 + banner->height());
    timers.advance(1);
    EXPECT_EQ(banner->offset(), 0);
    EXPECT_EQ(banner->opacity(), 1);
    EXPECT_EQ(banner->y(), 12);
    EXPECT_EQ(banner->x(), (600 - banner->width()) / 2);
    EXPECT_FALSE(motion.running());

    banner->setText(std::nullopt);
    timers.advance(0.15);
    EXPECT_TRUE(banner->isVisible()); // on its way up, with its text
    EXPECT_GT(banner->offset(), 0);
    EXPECT_LT(banner->opacity(), 1);
    timers.advance(0.2);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(motion.running());

    // Off screen it just shows.
    motion.setOnScreen(false);
    banner->setText(QStringLiteral("Your bush grew. It's now a Berry bush."));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->offset(), 0);
    EXPECT_EQ(banner->y(), 12);
}

} // namespace
} // namespace tarnwick
