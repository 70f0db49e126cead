#pragma once

#include <memory>

namespace tarnwick {

class BerryGardenController;
class BerryGardenViewModel;
class BerryService;
class BerryTonePlaying;
class BerryTones;
class Clock;
class TimerFactory;
class ToneOutput;

// The Berries page's models, from the garden's services: the page's one view model, the garden's voice
// over the output the screens give, and a controller for each garden shown.
class BerriesViewModelFactory
{
public:
    BerriesViewModelFactory(BerryService& berries, const Clock& clock, TimerFactory& timers);

    std::unique_ptr<BerryGardenViewModel> makeViewModel() const;
    std::unique_ptr<BerryTones> makeTones(ToneOutput& output) const;
    std::unique_ptr<BerryGardenController> makeController(BerryTonePlaying& tones) const;

private:
    BerryService& m_berries;
    const Clock& m_clock;
    TimerFactory& m_timers;
};

} // namespace tarnwick
