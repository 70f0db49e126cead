/*
 * Converts text style tokens to and from their names through one table, indexed by the enum's
 * numeric value. The table and the enum must therefore list the same names in the same order.
 */
#include "TarnwickDesign/FontStyleToken.h"

#include <array>

namespace tarnwick {
namespace {

// The size is fixed: one name too many fails to compile, but one too few compiles and leaves a
// null pointer at the end.
constexpr std::array<const char*, 33> kNames { "displayTimer", "titleMoment", "titleScreen", "titleGamified",
    "titleSheet", "bodyLarge", "bodyLargeStrong", "titleCard", "titleCardGamified", "titleRow", "bodyDefault",
    "bodyStrong", "bodyLongForm", "labelControlL", "labelControlM", "labelStatValue", "titleTile",
    "bodySecondary", "bodySecondaryStrong", "labelTag", "captionDefault", "captionStrong", "captionBold",
    "labelCount", "labelCompact", "labelCompactSemiBold", "labelOverline", "labelSmall", "labelSmallSemiBold",
    "labelMicro", "labelPillLarge", "labelControlCapsS", "statValueLarge" };

} // namespace

const std::vector<FontStyleToken>& allFontStyleTokens()
{
    static const std::vector<FontStyleToken> all = [] {
        std::vector<FontStyleToken> tokens;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            tokens.push_back(FontStyleToken(i));
        return tokens;
    }();
    return all;
}

QString toString(FontStyleToken token)
{
    // at() throws std::out_of_range for a value cast from outside the enum, instead of reading
    // past the table.
    return QString::fromLatin1(kNames.at(std::size_t(token)));
}

std::optional<FontStyleToken> fontStyleTokenFromString(const QString& raw)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (raw == QLatin1String(kNames[i]))
            return FontStyleToken(i);
    }
    return std::nullopt;
}

} // namespace tarnwick
