#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace tarnwick {

// The user's appearance choice as the "appTheme" preference stores it. The screens map it onto the
// design module's colour schemes.
enum class AppearanceChoice
{
    light,
    dark,
    system
};

const std::vector<AppearanceChoice>& allAppearanceChoices();
// "light", "dark" or "system".
QString toString(AppearanceChoice choice);
// Exact, case-sensitive match of a raw text.
std::optional<AppearanceChoice> appearanceChoiceFromString(const QString& raw);
// What a stored "appTheme" value means: a raw text, or an older integer (0 light, 1 dark); anything
// else, or nothing, follows the system.
AppearanceChoice appearanceChoiceFromStored(const QVariant& stored);

} // namespace tarnwick
