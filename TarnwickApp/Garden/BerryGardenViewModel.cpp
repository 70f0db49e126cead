/*
 * Keeps one ready-made snapshot of what the berry page shows. Signals from the service and the
 * language notifier lead to a full rebuild, and listeners hear of it only when the new snapshot
 * differs. The chosen section lives in the same snapshot but is set by the page, so rebuilding has
 * to carry it over.
 */
#include "TarnwickApp/Garden/BerryGardenViewModel.h"

#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {

BerryGardenViewModel::BerryGardenViewModel(
    BerryService& service, const Clock& clock, std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_clock(clock)
    , m_calendar(calendar ? std::move(calendar) : [] { return UserCalendar::current(); })
{
    connect(&m_service, &BerryService::stateChanged, this, &BerryGardenViewModel::refresh);
    connect(&m_service, &BerryService::showsAllVisitorsChanged, this, &BerryGardenViewModel::refresh);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &BerryGardenViewModel::refresh);
    // The connections report later changes only, so the first snapshot is built here.
    refresh();
}

void BerryGardenViewModel::setSection(BerrySection section)
{
    if (m_state.section == section)
        return;
    m_state.section = section;
    Q_EMIT stateChanged();
}

void BerryGardenViewModel::pickAll(BerryGardenController& controller)
{
    // The model is made afresh from the service at the current time, and the controller's hidden
    // set tells the item picker what to leave out.
    const GardenModel model
        = GardenModel::make(m_service.state(), now(), m_service.showsAllVisitors(), calendar());
    controller.pickAll(berrypage::pickAllItems(model, controller.hidden()));
}

void BerryGardenViewModel::refresh()
{
    const BerryBushState& bush = m_service.state();
    State next;
    next.bush = bush;
    next.showsAllVisitors = m_service.showsAllVisitors();
    next.stageName = BerryStage::forPicks(int(bush.picked.size())).name;
    next.headline = berrypage::headline(bush);
    next.ripeHint = berrypage::ripeHint(bush);
    next.offersPickAll = berrypage::offersPickAll(bush);
    next.pickedValue = berrypage::pickedValue(bush);
    next.weightValue = berryWeightText(bush.pickedGrams());
    next.nextVisitor = berrypage::nextVisitorLine(bush);
    // Without this copy each rebuild would fall back to the growth section.
    next.section = m_state.section;
    if (next == m_state)
        return;
    // Stored before the signal, so a slot that calls state() reads the new values.
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

} // namespace tarnwick
