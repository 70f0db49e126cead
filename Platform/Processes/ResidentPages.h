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

// Lets the kernel take back this process's read-only file pages now rather than under memory pressure, for
// a program going back to the tray for hours: pages another process also maps stay, and whatever runs next
// reads its pages back in. Returns the bytes advised; 0 where the kernel does not offer it.
std::size_t handBackFilePages();

} // namespace tarnwick::platform
