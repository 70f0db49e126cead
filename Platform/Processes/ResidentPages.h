#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarnwick::platform {

struct FileMapping
{
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    bool operator==(const FileMapping&) const = default;
};

// The read-only mappings of regular files in a /proc/PID/maps text: the code and constant data of the
// program, its libraries, fonts and locale files. Writable mappings, anonymous memory, devices and shared
// memory are left out.
std::vector<FileMapping> readOnlyFileMappings(const QByteArray& maps);

// The read-only mappings of `file` in a /proc/PID/smaps text that hold no page the process wrote
// ("Anonymous: 0"): every page of theirs is the file's own. Constant data that was relocated at load and
// made read-only after holds written pages, and is left out.
std::vector<FileMapping> unwrittenReadOnlyMappings(const QByteArray& smaps, const QByteArray& file);

// Unmaps, now, this process's pages of the program file that it never wrote: code and constant data that
// ran once (the start, a knock panel's scene) and is not needed while a window sits on one page. They
// stay in the page cache, and what runs next is mapped again from there. Returns the bytes let go.
std::size_t letGoOfProgramFilePages();

// Lets the kernel take back this process's read-only file pages now rather than under memory pressure, for
// a program going back to the tray for hours: pages another process also maps stay, and whatever runs next
// reads its pages back in. Returns the bytes advised; 0 where the kernel does not offer it.
std::size_t handBackFilePages();

} // namespace tarnwick::platform
