// The Berries page and its four sections over sample bushes: a new one, one mid-way, a full-grown one
// with every visitor, and one with rare finds; wide and narrow; English and Spanish.
#include "GalleryRegistry.h"
#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryGardenViewModel.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Screens/Garden/BerryGardenPageView.h"
#include "TarnwickApp/testing/FakeBerryRepository.h"
#include "TarnwickApp/testing/RecordingTonePlayer.h"
#include "TarnwickCore/Settings.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

namespace tarnwick {
namespace {

// Builds pictures of one page from made-up bushes, at several widths and in two languages. Each
// registry entry holds a builder from berriesPage, and each call to it makes a separate world
// whose clock starts at the context's time. In that world the sample bush goes into a fake
// repository as JSON and the service loads it. The view model, controller and page then work on
// that service. The running berry number is the only changing state that pictures share.
enum class BerriesSample
{
    fresh,
    midway,
    complete,
    rareFinds,
};

// Passed as a function to the service, the view model and the controller alike, so all three agree
// on days. Fixed UTC and a Monday start keep the machine's own zone and locale out of the
// pictures.
UserCalendar berriesGalleryCalendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

Berry berriesGalleryBerry(
    const QString& kind, int count, int spot, const QDateTime& ripened, std::optional<QDateTime> picked)
{
    static int serial = 0;
    Berry berry;
    // Qt returns a null id for anything but 16 bytes, hence the padding. The first berry at spot 0
    // gets the digits 7907 and twelve b's. Spots stay far below 7907, so no two calls give the
    // same id, but an id depends on how many berries were built earlier in the run.
    berry.id = QUuid::fromRfc4122(QByteArray::number(++serial * 7907 + spot).leftJustified(16, 'b'));
    berry.kindRaw = kind;
    berry.sourceRaw = QStringLiteral("session");
    // The day comes from the ripening time, in that time's own zone, and not from the picking
    // time.
    berry.day = ripened.date().toString(Qt::ISODate);
    berry.ripenedAt = ripened;
    berry.pickedAt = picked;
    berry.spot = spot;
    berry.count = count;
    return berry;
}

// Works in a fixed order: the sample sets totals and visitors, then the picked berries are added,
// then the ripe ones. The ripe step reads the size of the picked list, so it has to come last.
BerryBushState berriesGalleryBush(BerriesSample sample, const QDateTime& now)
{
    static const QStringList everyday { QStringLiteral("blueberry"), QStringLiteral("raspberry"),
        QStringLiteral("blackberry"), QStringLiteral("redcurrant"), QStringLiteral("gooseberry") };
    BerryBushState state;
    state.startedAt = now.addDays(-300);
    state.seed = 4242;
    int picks = 0;
    int count = 1;
    int months = 1;
    switch (sample) {
    case BerriesSample::fresh:
        break;
    case BerriesSample::midway:
        picks = 42;
        count = 3;
        months = 3;
        state.visitors.insert(QStringLiteral("bees"), now.addDays(-20));
        break;
    case BerriesSample::complete:
        picks = 230;
        count = 12;
        months = 11;
        // The map's size is read before each insert, so the visitors arrive 30 days apart: 200,
        // 170, 140, 110 and 80 days ago.
        for (const QString& visitor : { QStringLiteral("bees"), QStringLiteral("ladybird"),
                 QStringLiteral("robin"), QStringLiteral("hedgehog"), QStringLiteral("fox") })
            state.visitors.insert(visitor, now.addDays(-200 + 30 * int(state.visitors.size())));
        break;
    case BerriesSample::rareFinds:
        picks = 16;
        count = 2;
        months = 2;
        break;
    }
    for (int i = 0; i < picks; ++i) {
        // Spreads the picks from oldest to newest, with whole-day division and one extra day so
        // that none falls on today. Midway has 42 picks over 60 days: the first is 60 + 1 = 61
        // days ago, the last 60 / 42 + 1 = 2 days ago.
        const QDateTime at = now.addDays(-((months - 1) * 30 * (picks - i) / std::max(picks, 1)) - 1);
        // Kinds take turns through the five names, and every fourth entry carries the larger
        // count. Midway gets 11 entries of three and 31 of one.
        state.picked.append(berriesGalleryBerry(everyday[i % 5], i % 4 == 0 ? count : 1, 0, at, at));
    }
    if (sample == BerriesSample::rareFinds || sample == BerriesSample::complete) {
        for (const QString& kind :
            { QStringLiteral("golden"), QStringLiteral("moon"), QStringLiteral("frost") })
            state.picked.append(berriesGalleryBerry(kind, 1, 0, now.addDays(-2), now.addDays(-2)));
    }
    // The stage depends on the number of picked entries, not on the sum of their counts. The rare
    // sample passes 16 + 3 = 19.
    const int holds = BerryStage::forPicks(int(state.picked.size())).holds;
    // The cap of four also keeps everyday[i] inside its five names. The new bush shows nothing
    // ripe, whatever its stage could hold.
    const int ripe = sample == BerriesSample::fresh ? 0 : std::min(holds, 4);
    for (int i = 0; i < ripe; ++i) {
        const QString kind
            = sample == BerriesSample::rareFinds && i % 2 == 1 ? QStringLiteral("prism") : everyday[i];
        // Each ripe berry has its own spot and no picking time. The one at spot 2 stands for six.
        state.ripe.append(berriesGalleryBerry(kind, i == 2 ? 6 : 1, i, now.addDays(-1), std::nullopt));
    }
    return state;
}

// A berry service over a fake store, its view model and a page, alive as long as the page.
class BerriesGalleryWorld final : public QObject
{
public:
    // The repository row has to be filled before load() runs, and the view model is built on a
    // service that has already loaded.
    BerriesGalleryWorld(BerriesSample sample, const QDateTime& now)
        : clock(now)
        , analytics(clock)
    {
        settings = std::make_unique<Settings>(folder.filePath(QStringLiteral("prefs.ini")));
        repository.row
            = BerryBushStoreEntity { QUuid::createUuid(), berriesGalleryBush(sample, now).toJson(), now };
        service = std::make_unique<BerryService>(
            repository, analytics.hub, *settings, clock, berriesGalleryCalendar, [] { return 0.5; });
        service->load();
        viewModel = std::make_unique<BerryGardenViewModel>(*service, clock, berriesGalleryCalendar);
    }

    // Members are destroyed from the bottom up: view model, service and settings go before the
    // repository, clock and folder they were built on. The clock also stands above the analytics,
    // which take it in the constructor.
    QTemporaryDir folder;
    ManualClock clock;
    ManualTimerFactory timers;
    fakes::RecordingAnalytics analytics;
    fakes::FakeBerryRepository repository;
    fakes::RecordingTonePlayer tones;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<BerryService> service;
    std::unique_ptr<BerryGardenViewModel> viewModel;
};

std::function<QWidget*(const GalleryContext&)> berriesPage(BerriesSample sample, BerrySection section)
{
    return [sample, section](const GalleryContext& context) -> QWidget* {
        auto* world = new BerriesGalleryWorld(sample, context.clock.now());
        world->viewModel->setSection(section);
        auto controller = std::make_unique<BerryGardenController>(
            *world->service, world->tones, world->clock, world->timers, berriesGalleryCalendar);
        auto* page
            = new BerryGardenPageView(*world->viewModel, std::move(controller), world->clock, world->timers);
        // The page takes references into the world, so the world becomes its child only once the
        // page exists. Deleting the page then deletes the world, after the page's own destructor
        // body and members are done.
        world->setParent(page);
        return page;
    };
}

} // namespace

void registerBerriesGallery(GalleryRegistry& registry)
{
    const QSize wide { 960, 1900 };
    const QSize narrow { 520, 2600 };
    // The page in the window at its least width, beside the widest sidebar.
    const QSize least { 407, 2800 };
    registry.add({ QStringLiteral("berries-new"), wide,
        berriesPage(BerriesSample::fresh, BerrySection::growth), std::nullopt });
    registry.add({ QStringLiteral("berries-midway"), wide,
        berriesPage(BerriesSample::midway, BerrySection::visitors), std::nullopt });
    registry.add({ QStringLiteral("berries-complete"), wide,
        berriesPage(BerriesSample::complete, BerrySection::shelf), std::nullopt });
    registry.add({ QStringLiteral("berries-rare"), wide,
        berriesPage(BerriesSample::rareFinds, BerrySection::book), std::nullopt });
    registry.add({ QStringLiteral("berries-growth-complete"), wide,
        berriesPage(BerriesSample::complete, BerrySection::growth), std::nullopt });
    registry.add({ QStringLiteral("berries-narrow"), narrow,
        berriesPage(BerriesSample::midway, BerrySection::shelf), std::nullopt });
    registry.add({ QStringLiteral("berries-midway-es"), wide,
        berriesPage(BerriesSample::midway, BerrySection::growth), AppLanguage::esLatin });
    registry.add({ QStringLiteral("berries-rare-es"), wide,
        berriesPage(BerriesSample::rareFinds, BerrySection::book), AppLanguage::esLatin });
    // Not the Spanish twin of berries-complete: this one shows the visitors at the narrow size,
    // while berries-shelf-es repeats that entry's sample, section and width.
    registry.add({ QStringLiteral("berries-complete-es"), narrow,
        berriesPage(BerriesSample::complete, BerrySection::visitors), AppLanguage::esLatin });
    registry.add({ QStringLiteral("berries-visitors-narrow"), narrow,
        berriesPage(BerriesSample::midway, BerrySection::visitors), std::nullopt });
    registry.add({ QStringLiteral("berries-shelf-es"), wide,
        berriesPage(BerriesSample::complete, BerrySection::shelf), AppLanguage::esLatin });
    registry.add({ QStringLiteral("berries-least-es"), least,
        berriesPage(BerriesSample::rareFinds, BerrySection::growth), AppLanguage::esLatin });
    registry.add({ QStringLiteral("berries-least"), least,
        berriesPage(BerriesSample::midway, BerrySection::book), std::nullopt });
}

} // namespace tarnwick
