/*
 * Converts appearance choices to and from their stored text. Parsing tries toString on each listed
 * choice, so the writing and reading sides share one spelling.
 */
#include "TarnwickApp/Shell/AppearanceChoice.h"

namespace tarnwick {

const std::vector<AppearanceChoice>& allAppearanceChoices()
{
    // A choice left out of this list can be written by toString but not parsed back, and would be
    // read from the settings as system.
    static const std::vector<AppearanceChoice> all { AppearanceChoice::light, AppearanceChoice::dark,
        AppearanceChoice::system };
    return all;
}

QString toString(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::light:
        return QStringLiteral("light");
    case AppearanceChoice::dark:
        return QStringLiteral("dark");
    case AppearanceChoice::system:
        return QStringLiteral("system");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<AppearanceChoice> appearanceChoiceFromString(const QString& raw)
{
    for (AppearanceChoice choice : allAppearanceChoices()) {
        if (toString(choice) == raw)
            return choice;
    }
    return std::nullopt;
}

AppearanceChoice appearanceChoiceFromStored(const QVariant& stored)
{
    if (!stored.isValid())
        return AppearanceChoice::system;
    // Settings files give integers back as text, so "0" and 0 are the same older value.
    const QString text = stored.toString();
    if (text == QLatin1String("0"))
        return AppearanceChoice::light;
    if (text == QLatin1String("1"))
        return AppearanceChoice::dark;
    // An integer 1 has already become "1" and returned dark; "dark" matches here, while "Dark"
    // matches nothing and gives system.
    return appearanceChoiceFromString(text).value_or(AppearanceChoice::system);
}

} // namespace tarnwick
