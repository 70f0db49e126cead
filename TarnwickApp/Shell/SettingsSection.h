#pragma once

#include "TarnwickApp/Shell/ShellImage.h"
#include "TarnwickCore/Localization.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The sections of the settings page, in the order the page lists them.
enum class SettingsSection
{
    general,
    notifications,
    appearance,
    account,
    keys,
    privacy,
    about
};

const std::vector<SettingsSection>& allSettingsSections();
QString toString(SettingsSection section);
// Exact, case-sensitive match of a raw value: "Keys" gives nothing.
std::optional<SettingsSection> settingsSectionFromString(const QString& raw);

LocalizedText title(SettingsSection section);
LocalizedText blurb(SettingsSection section);
ShellImage icon(SettingsSection section);
// "settings_" followed by the raw value.
QString analyticsName(SettingsSection section);

} // namespace tarnwick
