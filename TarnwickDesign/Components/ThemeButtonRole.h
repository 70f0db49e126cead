#pragma once

namespace tarnwick {

// A destructive button takes the error colours whatever its state.
enum class ThemeButtonRole
{
    regular,
    destructive
};

} // namespace tarnwick
