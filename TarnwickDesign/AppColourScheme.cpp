/*
 * Converts the user's light, dark or system choice to and from its stored text, to a translated
 * label, and to the scheme to force. The list of all choices also drives parsing, so a new choice
 * must be added there as well as to the switches, or its stored text won't be read back.
 */
#include "TarnwickDesign/AppColourScheme.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

const std::vector<AppColourScheme>& allAppColourSchemes()
{
    static const std::vector<AppColourScheme> all { AppColourScheme::light, AppColourScheme::dark,
        AppColourScheme::system };
    return all;
}

QString toString(AppColourScheme scheme)
{
    switch (scheme) {
    case AppColourScheme::light:
        return QStringLiteral("light");
    case AppColourScheme::dark:
        return QStringLiteral("dark");
    case AppColourScheme::system:
        return QStringLiteral("system");
    }
    // Reached only for a value outside the enumerators, and gives an empty string.
    return {};
}

std::optional<AppColourScheme> appColourSchemeFromString(const QString& raw)
{
    for (AppColourScheme scheme : allAppColourSchemes()) {
        // Comparing with toString keeps reading and writing in step. The match is exact, so
        // "Light" gives nullopt.
        if (toString(scheme) == raw)
            return scheme;
    }
    return std::nullopt;
}

QString displayName(AppColourScheme scheme)
{
    switch (scheme) {
    case AppColourScheme::light:
        return localized("Design", "colourScheme.light", "Light");
    case AppColourScheme::dark:
        return localized("Design", "colourScheme.dark", "Dark");
    case AppColourScheme::system:
        return localized("Design", "colourScheme.system", "System");
    }
    return {};
}

std::optional<ColourScheme> forcedColourScheme(AppColourScheme scheme)
{
    switch (scheme) {
    case AppColourScheme::light:
        return ColourScheme::light;
    case AppColourScheme::dark:
        return ColourScheme::dark;
    case AppColourScheme::system:
        // No forced scheme: the choice is left open instead of being resolved here.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tarnwick
