#pragma once

namespace tarnwick {

// The timeline paints its blocks itself, so assistive technology would see one blank canvas. This gives
// the canvas one accessible child per block, in keyboard order, named by the block's summary; schedule
// blocks are buttons that open the schedule. Safe to call more than once.
void installCalendarTimelineAccessibility();

} // namespace tarnwick
