#pragma once

#include <QtGlobal>
#include <cstddef>

namespace tarnwick {

// The design font, compiled into the program.
struct TarnwickFonts
{
    // Registers the Montserrat faces (weights 400-900) with the process's font database. Safe to call
    // again: later calls do nothing. Answers how many faces were registered (0 when none could be).
    static int registerFonts();

    // The faces are some two megabytes of the program, read where they lie. Creating a face's engine at a
    // new size or weight reads tables all over the face, and the kernel maps 64 KB around each page read,
    // so the first page drawn maps all of them; drawing from a warm glyph cache reads none. Once a window
    // has drawn its text, the pages can go back to the program file, to be mapped again as new glyphs are
    // drawn. Answers the bytes let go.
    static std::size_t letGoOfFacePages();
};

// Unmaps the whole pages within [data, data + size) of this process's view of a loaded program or library
// file; they are mapped again from the file when next read. A range not wholly within a never-writable
// segment of a loaded image (the heap, data, relocated constants) is left alone. Answers the bytes let go.
std::size_t letGoOfProgramPages(const void* data, qint64 size);

} // namespace tarnwick
