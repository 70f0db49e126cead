#include "Platform/Processes/ResidentPages.h"

#include <QFile>
#include <QList>
#include <optional>
#include <sys/mman.h>

namespace tarnwick::platform {

namespace {

bool isRegularFilePath(const QByteArray& path)
{
    // "/memfd:…" and "/SYSV…" are shared memory under a file's name; devices are not page cache.
    return path.startsWith('/') && !path.startsWith("/dev/") && !path.startsWith("/memfd:")
        && !path.startsWith("/SYSV");
}

} // namespace

std::vector<FileMapping> readOnlyFileMappings(const QByteArray& maps)
{
    std::vector<FileMapping> mappings;
    for (const QByteArray& line : maps.split('\n')) {
        // start-end perms offset dev inode path
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1].size() < 4 || fields[1][0] != 'r' || fields[1][1] != '-')
            continue;
        if (!isRegularFilePath(fields[5]))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool startOk = false;
        bool endOk = false;
        const auto start = static_cast<std::uintptr_t>(range.value(0).toULongLong(&startOk, 16));
        const auto end = static_cast<std::uintptr_t>(range.value(1).toULongLong(&endOk, 16));
        if (range.size() == 2 && startOk && endOk && start < end)
            mappings.push_back({ start, end });
    }
    return mappings;
}

std::vector<FileMapping> unwrittenReadOnlyMappings(const QByteArray& smaps, const QByteArray& file)
{
    std::vector<FileMapping> mappings;
    std::optional<FileMapping> current;
    for (const QByteArray& line : smaps.split('\n')) {
        if (line.startsWith("Anonymous:")) {
            if (current && line.simplified().split(' ').value(1) == "0")
                mappings.push_back(*current);
            current.reset();
            continue;
        }
        // A mapping's first line names its range and file; its fields follow, one a line.
        const QByteArray first = line.left(line.indexOf(' '));
        if (first.isEmpty() || first.endsWith(':'))
            continue;
        current.reset();
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 6 || fields[5] != file)
            continue;
        const std::vector<FileMapping> heading = readOnlyFileMappings(line);
        if (!heading.empty())
            current = heading.front();
    }
    return mappings;
}

std::size_t letGoOfProgramFilePages()
{
    // Read once: the program file is mapped at start and its read-only mappings are never written after,
    // while reading smaps walks every page of every mapping of the process, a tenth of a knock's cost.
    static const std::vector<FileMapping> unwritten = [] {
        const QByteArray program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toLocal8Bit();
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        if (program.isEmpty() || !smaps.open(QIODevice::ReadOnly))
            return std::vector<FileMapping>();
        return unwrittenReadOnlyMappings(smaps.readAll(), program);
    }();
    std::size_t released = 0;
    for (const FileMapping& mapping : unwritten) {
        if (madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED) == 0)
            released += mapping.end - mapping.start;
    }
    return released;
}

std::size_t handBackFilePages()
{
#ifdef MADV_PAGEOUT
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    std::size_t advised = 0;
    for (const FileMapping& mapping : readOnlyFileMappings(maps.readAll())) {
        // A mapping unmapped since the read only makes the call fail; a library loaded in its place since
        // is read-only file pages as well, and the advice never changes what the pages hold.
        if (madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_PAGEOUT) == 0)
            advised += mapping.end - mapping.start;
    }
    return advised;
#else
    return 0;
#endif
}

} // namespace tarnwick::platform
