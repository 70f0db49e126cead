#include "TarnwickDesign/ThemeTextStyle.h"

namespace tarnwick {

double ThemeTextStyle::lineSpacing() const
{
    const double spacing = lineHeight - 1.219 * size;
    // A NaN fails the comparison and gives 0 as well.
    return spacing >= 0 ? spacing : 0.0;
}

} // namespace tarnwick
