#pragma once

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/ImageAssets.h"

#include <optional>

namespace tarnwick {

// One option of a selector. Equal only when id, icon and title all match: a selector picks its
// selected option by this equality, not by id alone.
struct SelectorEntry
{
    int id = 0;
    std::optional<ImageResource> icon;
    LocalizedText text;

    bool operator==(const SelectorEntry& other) const
    {
        return id == other.id && icon == other.icon && text == other.text;
    }
};

} // namespace tarnwick
