#pragma once

#include "TarnwickDesign/Theme.h"

namespace tarnwick {

// The look of a text input's box.
enum class TextInputStyle
{
    white,
    blue,
    raised
};

namespace TextInputStyles {

ColourToken fill(TextInputStyle style);
ColourToken border(TextInputStyle style);
// `raised` is 10 points in both themes; the others follow the card radius.
RadiusToken cornerRadius(TextInputStyle style);
ColourToken text(TextInputStyle style);
ColourToken placeholder(TextInputStyle style);
ColourToken toggle(TextInputStyle style);

} // namespace TextInputStyles
} // namespace tarnwick
