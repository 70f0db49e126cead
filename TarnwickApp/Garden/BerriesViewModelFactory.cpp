/*
 * Builds the Berries page's objects from three services held by reference, so those services must
 * outlive the factory; it keeps nothing it makes, and a call hands a new object to the caller.
 */
#include "TarnwickApp/Garden/BerriesViewModelFactory.h"

#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryGardenViewModel.h"
#include "TarnwickApp/Garden/BerryTones.h"

namespace tarnwick {

BerriesViewModelFactory::BerriesViewModelFactory(
    BerryService& berries, const Clock& clock, TimerFactory& timers)
    : m_berries(berries)
    , m_clock(clock)
    , m_timers(timers)
{ }

std::unique_ptr<BerryGardenViewModel> BerriesViewModelFactory::makeViewModel() const
{
    return std::make_unique<BerryGardenViewModel>(m_berries, m_clock);
}

std::unique_ptr<BerryTones> BerriesViewModelFactory::makeTones(ToneOutput& output) const
{
    return std::make_unique<BerryTones>(output, m_timers);
}

std::unique_ptr<BerryGardenController> BerriesViewModelFactory::makeController(BerryTonePlaying& tones) const
{
    // No calendar is passed, so the controller's default for that argument applies.
    return std::make_unique<BerryGardenController>(m_berries, tones, m_clock, m_timers);
}

} // namespace tarnwick
