#pragma once

namespace tarnwick {

// The design font, compiled into the program.
struct TarnwickFonts
{
    // Registers the Montserrat faces (weights 400-900) with the process's font database. Safe to call
    // again: later calls do nothing. Answers how many faces were registered (0 when none could be).
    static int registerFonts();
};

} // namespace tarnwick
