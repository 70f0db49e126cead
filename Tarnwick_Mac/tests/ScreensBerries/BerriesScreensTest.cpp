/*
 * Drives the Berries page through its real view model and controller while the test steps the
 * clock's timers by hand. Each page test builds a PageHarness, which installs a bush state in the
 * service before it makes the view model, the controller and the page over that service. The tests
 * then tap, click or resize, advance the timers to let a flight or a popup finish, and compare the
 * widgets with the service's state. The last test needs no page: it builds two sections straight
 * from a bush.
 */
#include "../Garden/GardenHarness.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/SegmentedTrack.h"
#include "TarnwickDesign/Components/SelectorView.h"
#include "Tarnwick_Mac/Garden/BerryGardenController.h"
#include "Tarnwick_Mac/Garden/BerryGardenViewModel.h"
#include "Tarnwick_Mac/Screens/Berries/BerriesIds.h"
#include "Tarnwick_Mac/Screens/Berries/BerryGardenPageView.h"
#include "Tarnwick_Mac/Screens/Berries/BerrySectionViews.h"
#include "Tarnwick_Mac/Screens/Garden/GardenCardView.h"
#include "Tarnwick_Mac/Screens/Garden/GardenIds.h"
#include "Tarnwick_Mac/testing/RecordingTonePlayer.h"
#include "Tarnwick_Mac/testing/SteppedTimerFactory.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace test;

// The Berries page over a bush with `ripe` ripe blueberries, offscreen.
struct PageHarness : BerryHarness
{
    fakes::SteppedTimerFactory timers { clock };
    fakes::RecordingTonePlayer tones;
    std::unique_ptr<BerryGardenViewModel> viewModel;
    // Declared after the timers, tones and view model it is given by reference, so it is destroyed
    // before them.
    std::unique_ptr<BerryGardenPageView> page;
    // The berries put on the bush, in the same order, so that a test can tap ripe[0] and know
    // which berry it is.
    QList<Berry> ripe;

    // The state must be installed before the view model and the page are built, since both are
    // made over the service that holds it.
    explicit PageHarness(int berries, int width = 900)
    {
        BerryBushState state;
        state.startedAt = utc(2027, 1, 1);
        state.seed = 7;
        // Sixty berries already picked form the base of later counts: with three ripe ones picked
        // as well, the total is 63.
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
        // Lets the events of the first show run, so that tests find the page laid out.
        QCoreApplication::processEvents();
    }

    // Searches the page's descendants by object name and gives null when none has both that name
    // and type T.
    template <typename T = QWidget> T* find(const QString& name) const { return page->findChild<T*>(name); }
};

TEST(BerriesPage, PickAllShowsFromTwoRipeBerriesWaitsWhileBusyAndPicksThemAll)
{
    {
        // The inner scope destroys this one-berry page before the next harness is built. The
        // button exists here too; it is only hidden.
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
    // The flight ends within this step. One of the three berries is picked, which leaves two,
    // still enough for the button to be offered.
    h.timers.advance(5);
    ASSERT_TRUE(pickAll->isEnabled());
    EXPECT_EQ(h.service->state().ripe.size(), 2);

    QTest::mouseClick(pickAll, Qt::LeftButton, {}, pickAll->plateRect().center().toPoint());
    h.timers.advance(10);
    EXPECT_TRUE(h.service->state().ripe.isEmpty());
    // 60 picked at the start, 1 tapped and 2 taken by the button make 63.
    EXPECT_EQ(h.service->state().picked.size(), 63);
    EXPECT_FALSE(pickAll->isVisible());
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
    // Segments count from 0, so button 2 is the third, and the menu uses the same index. Both are
    // checked at once; the section's own widget is looked up only after events have run.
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
    // Down moves the menu from index 2 to the entry after it, the shelf.
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(h.viewModel->state().section, BerrySection::shelf);
    ASSERT_TRUE(selector->selectedEntry().has_value());
    EXPECT_EQ(selector->selectedEntry()->id, int(BerrySection::shelf));

    // The section outlives the page.
    h.page.reset();
    // The view model belongs to the harness, not to the page, so it can still be asked once the
    // page is gone.
    EXPECT_EQ(h.viewModel->state().section, BerrySection::shelf);
}

TEST(BerriesPage, ARareFindsCardLiesOverThePageUntilItIsClosed)
{
    PageHarness h(2);
    Berry rare = makeBerry(QStringLiteral("golden"), 1, 1);
    BerryBushState state = h.service->state();
    // Takes the place of the second berry under the open page. The harness's own ripe list keeps
    // the old berry, so the test goes on with `rare`, and the model below is made from the newly
    // installed state.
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
    // Deferred deletions are sent explicitly, because no event loop is running here that would
    // carry them out. Only then can the guarded pointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(h.service->state().picked.last().id, rare.id);
}

TEST(BerriesPage, LeavingThePageClosesTheGardenAndComingBackOpensIt)
{
    PageHarness h(2);
    EXPECT_FALSE(h.page->controller().closed());
    // Hiding is enough to close the controller; the page and the controller both live on and are
    // used again below.
    h.page->hide();
    EXPECT_TRUE(h.page->controller().closed());
    h.page->show();
    EXPECT_FALSE(h.page->controller().closed());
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
        // A tile without this property reads as false and so counts as unmarked.
        if (tile->property("here").toBool()) {
            ++marked;
            EXPECT_EQ(stage, 3); // 16 picks: a shrub
        }
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(growth->findChildren<QWidget*>(berriesids::hereChip).size(), 1);

    BerryShelfSection shelf(berrypage::shelf(bush, utc(2027, 1, 15), gardenUtc()));
    EXPECT_TRUE(shelf.isWide()); // before the first measurement
    shelf.show();
    // 639 is the last narrow width and 640 the first wide one; 500 then checks that a shelf that
    // was wide stacks again.
    for (const auto& [width, wide] :
        { std::pair { 639, false }, std::pair { 640, true }, std::pair { 500, false } }) {
        shelf.resize(width, 900);
        QCoreApplication::processEvents();
        EXPECT_EQ(shelf.isWide(), wide) << width;
        // Side by side the card is held to 290 at most; stacked it grows beyond that, even at 500.
        if (wide)
            EXPECT_LE(shelf.latelyCard()->width(), 290);
        else
            EXPECT_GT(shelf.latelyCard()->width(), 290) << width;
    }
}

} // namespace
} // namespace tarnwick
