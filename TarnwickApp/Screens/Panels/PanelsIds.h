/*
 * Holds the object names of the panel windows and the time-up card's buttons; the four window
 * names also serve as window titles.
 */
#pragma once

namespace tarnwick::PanelsIds {

inline constexpr char knockPanel[] = "knockPanel";
inline constexpr char sessionOverlay[] = "sessionOverlay";
inline constexpr char headsUpPanel[] = "timeLimitHeadsUpPanel";
inline constexpr char timeUpPanel[] = "timeLimitTimeUpPanel";
inline constexpr char timeUpFirstButton[] = "timeLimitTimeUpFirstButton";
inline constexpr char timeUpSecondButton[] = "timeLimitTimeUpSecondButton";

} // namespace tarnwick::PanelsIds
