/*
 * Maps a section's size variant to the theme tokens for its spacing and its title font. Both
 * functions are pure lookups, so a new variant needs a decision in each.
 */
#pragma once

#include "TarnwickDesign/FontStyleToken.h"
#include "TarnwickDesign/ThemeSpacing.h"

namespace tarnwick {

enum class SectionVariant
{
    small,
    medium,
    large,
    section
};

inline SpacingToken spacingOf(SectionVariant variant)
{
    return variant == SectionVariant::section ? SpacingToken(&ThemeSpacing::sm)
                                              : SpacingToken(&ThemeSpacing::md);
}

inline FontStyleToken titleStyleOf(SectionVariant variant)
{
    switch (variant) {
    case SectionVariant::small:
        return FontStyleToken::bodyStrong;
    case SectionVariant::medium:
        return FontStyleToken::bodyLargeStrong;
    case SectionVariant::large:
    case SectionVariant::section:
        return FontStyleToken::titleSheet;
    }
    // Reached only by a value outside the enumerators; it keeps every path returning.
    return FontStyleToken::titleSheet;
}

} // namespace tarnwick
