#pragma once

#include "TarnwickCore/Localization.h"
#include "Tarnwick_Mac/Shell/ShellImage.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The pages of the main window, in sidebar order.
enum class AppPage
{
    home,
    sessions,
    calendar,
    schedules,
    timeLimits,
    appGroups,
    garden,
    friends,
    lockers,
    articles,
    news,
    tips,
    packs,
    settings
};

const std::vector<AppPage>& allAppPages();
// The raw value, equal to the case's name ("timeLimits").
QString toString(AppPage page);
// Exact, case-sensitive match of a raw value.
std::optional<AppPage> appPageFromString(const QString& raw);

LocalizedText title(AppPage page);
// The settings page has no subtitle of its own: it repeats its title.
LocalizedText subtitle(AppPage page);
ShellImage icon(AppPage page);
// The snake_case screen name ("time_limits", "berry_bush").
QString analyticsName(AppPage page);

} // namespace tarnwick
