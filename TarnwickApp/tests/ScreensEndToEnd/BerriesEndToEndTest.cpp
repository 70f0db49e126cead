// A finished session ripens a berry that is picked on the Berries page, through the real program.
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Garden/BerryRepository.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Screens/Garden/BerriesIds.h"
#include "TarnwickApp/Screens/Garden/BerriesRoutes.h"
#include "TarnwickApp/Screens/Garden/GardenCardView.h"
#include "TarnwickApp/Screens/Garden/GardenIds.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// The program's clock, kept by the test across restarts so it can move time on.
class BerriesTestClock final : public Clock
{
public:
    explicit BerriesTestClock(const ManualClock& clock)
        : m_clock(clock)
    { }
    QDateTime now() const override { return m_clock.now(); }

private:
    const ManualClock& m_clock;
};

class BerriesEndToEnd : public EndToEndTest
{
protected:
    BerriesEndToEnd()
    {
        localOnly = true;
        registerMore = [this](DependencyContainer& c) {
            c.registerType<Clock>(
                [this](DependencyContainer&) { return std::make_unique<BerriesTestClock>(clock); });
            // The ripened kind is drawn at random, and a rare one waits behind its card until that
            // is closed: each flow chooses the draw.
            c.registerType<BerryService>([this](DependencyContainer& c) {
                return std::make_unique<BerryService>(c.resolve<BerryRepository>(), c.resolve<AnalyticsHub>(),
                    c.resolve<Settings>(), c.resolve<Clock>(), std::function<UserCalendar()> {},
                    [this] { return roll; });
            });
        };
    }

    // A berry ripened after a 30-minute session run to its goal on the program's clock.
    Berry ripenOne()
    {
        const AppGroup group = saveGroup(QStringLiteral("Reading"),
            { GroupApp { QStringLiteral("test.tarnwick.None"), QStringLiteral("None") } });
        SessionService& sessions = container().resolve<SessionService>();
        BerryService& berries = container().resolve<BerryService>();
        sessions.start(group, AppGroup::emptyPreset(clock.now()), 30, false, std::nullopt);
        EXPECT_TRUE(sessions.activeSession().has_value());
        clock.advance(31 * 60);
        sessions.checkGoal(); // as the goal's timer does at its end
        EXPECT_TRUE(waitUntil([&] { return !sessions.activeSession() && berries.state().ripe.size() == 1; }))
            << "no berry ripened";
        return berries.state().ripe.value(0);
    }

    ManualClock clock { QDateTime::currentDateTimeUtc() };
    double roll = 0.5; // an everyday berry
};

TEST_F(BerriesEndToEnd, AFinishedSessionRipensABerryThatIsPickedIntoThisMonthsJar)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    BerryService& berries = container().resolve<BerryService>();
    ASSERT_TRUE(berries.state().ripe.isEmpty());
    openPage(berriesPageId);
    auto* headline = waitFor<ThemedLabel>(berriesids::headline);
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->fullText(), QStringLiteral("A seed, waiting"));

    const Berry berry = ripenOne();
    ASSERT_FALSE(berry.id.isNull());
    ASSERT_FALSE(berrykind::isRare(berry.kind())) << qPrintable(berry.kindRaw);

    // The open page shows it at once, and a click picks it.
    EXPECT_TRUE(waitUntil([&] { return headline->fullText() == QStringLiteral("1 berry is ripe"); }));
    QWidget* button = waitFor(gardenids::berryPrefix + berry.id.toString(QUuid::WithoutBraces));
    ASSERT_NE(button, nullptr);
    click(button);
    ASSERT_TRUE(waitUntil([&] {
        return berries.state().ripe.isEmpty() && berries.state().picked.size() == 1;
    })) << "the berry was not picked";
    const auto jarHolds = [&](const BerryService& service) {
        const QList<BerryJar> jars = service.state().jars(clock.now(), UserCalendar::current());
        return !jars.isEmpty() && jars.last().isCurrent && jars.last().berries.size() == 1
            && jars.last().berries.first().id == berry.id;
    };
    EXPECT_TRUE(jarHolds(berries));

    // It is still in this month's jar after a restart.
    stopApp();
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    EXPECT_TRUE(jarHolds(container().resolve<BerryService>()));
    openPage(berriesPageId);
    auto* picked = waitFor<ThemedLabel>(berriesids::headline);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(picked->fullText().contains(QStringLiteral("1 picked"))) << qPrintable(picked->fullText());
}

// Minimising the window while a rare find's card is up, and bringing it back, finds the card still up;
// closing it then sends the berry to the jar.
TEST_F(BerriesEndToEnd, ARareFindsCardOutlivesMinimisingTheWindow)
{
    roll = 0.9999; // the rarest kind
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    openPage(berriesPageId);
    const Berry berry = ripenOne();
    ASSERT_TRUE(berrykind::isRare(berry.kind())) << qPrintable(berry.kindRaw);
    QWidget* button = waitFor(gardenids::berryPrefix + berry.id.toString(QUuid::WithoutBraces));
    ASSERT_NE(button, nullptr);
    click(button);
    const QPointer<GardenCardView> card = waitFor<GardenCardView>(gardenids::card);
    ASSERT_FALSE(card.isNull());

    window().showMinimized();
    ASSERT_TRUE(waitUntil([&] { return window().isMinimized(); })) << "the window was not minimised";
    EXPECT_FALSE(card.isNull()) << "minimising closed the card";
    window().showNormal();
    ASSERT_TRUE(waitUntil([&] { return !window().isMinimized() && window().isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return !card.isNull() && card->isVisible(); }))
        << "the card did not come back";

    BerryService& berries = container().resolve<BerryService>();
    EXPECT_TRUE(berries.state().ripe.size() == 1); // held behind its card, not picked
    QWidget* close = waitFor(gardenids::cardButton);
    ASSERT_NE(close, nullptr);
    click(close);
    EXPECT_TRUE(waitUntil([&] {
        return berries.state().ripe.isEmpty() && berries.state().picked.size() == 1
            && berries.state().picked.first().id == berry.id;
    })) << "the berry did not reach the jar";
}

} // namespace
} // namespace tarnwick::test
