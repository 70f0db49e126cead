#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// The 33 named text styles; the raw value is the case name.
enum class FontStyleToken
{
    displayTimer,
    titleMoment,
    titleScreen,
    titleGamified,
    titleSheet,
    bodyLarge,
    bodyLargeStrong,
    titleCard,
    titleCardGamified,
    titleRow,
    bodyDefault,
    bodyStrong,
    bodyLongForm,
    labelControlL,
    labelControlM,
    labelStatValue,
    titleTile,
    bodySecondary,
    bodySecondaryStrong,
    labelTag,
    captionDefault,
    captionStrong,
    captionBold,
    labelCount,
    labelCompact,
    labelCompactSemiBold,
    labelOverline,
    labelSmall,
    labelSmallSemiBold,
    labelMicro,
    labelPillLarge,
    labelControlCapsS,
    statValueLarge
};

const std::vector<FontStyleToken>& allFontStyleTokens();
QString toString(FontStyleToken token);
// Exact, case-sensitive match of a case name; anything else gives nothing.
std::optional<FontStyleToken> fontStyleTokenFromString(const QString& raw);

} // namespace tarnwick
