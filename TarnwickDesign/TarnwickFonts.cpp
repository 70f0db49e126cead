#include "TarnwickDesign/TarnwickFonts.h"

#include "TarnwickDesign/DesignLog.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>
#include <cstdint>
#include <link.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace tarnwick {

namespace {

const QString& facesFolder()
{
    static const QString folder = QStringLiteral(":/tarnwick/design/fonts");
    return folder;
}

QStringList faceFiles()
{
    const QDir fonts(facesFolder());
    QStringList paths;
    for (const QString& file : fonts.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name))
        paths.append(fonts.filePath(file));
    return paths;
}

// The faces are stored uncompressed in the program, so the font database can read them where they lie:
// a copy would keep every face on the heap for the life of the process, and pages of a face that is
// never drawn would never be read.
int addDesignFace(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
    }
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

int TarnwickFonts::registerFonts()
{
    static std::once_flag once;
    static int registered = 0;
    std::call_once(once, [] {
        for (const QString& path : faceFiles()) {
            if (addDesignFace(path) >= 0)
                ++registered;
            else
                qCWarning(lcDesign) << "could not register font" << QFileInfo(path).fileName();
        }
    });
    return registered;
}

std::size_t TarnwickFonts::letGoOfFacePages()
{
    std::size_t released = 0;
    for (const QString& path : faceFiles()) {
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            released += letGoOfProgramPages(resource.data(), resource.size());
    }
    return released;
}

std::size_t letGoOfProgramPages(const void* data, qint64 size)
{
    if (data == nullptr || size <= 0)
        return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(size)) & ~(page - 1);
    if (first >= end)
        return 0;
    // Only pages of a segment of a loaded program or library that is never writable read back as they
    // were: a writable one (data, relocated constants, zeroed storage) or the heap would lose what was
    // written there.
    struct Range
    {
        std::uintptr_t first;
        std::uintptr_t end;
        bool withinConstantSegment = false;
    } range { first, end };
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* context) {
            auto* wanted = static_cast<Range*>(context);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD)
                    continue;
                const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
                if (wanted->first >= from && wanted->end <= from + segment.p_memsz) {
                    wanted->withinConstantSegment = (segment.p_flags & PF_W) == 0;
                    return 1;
                }
            }
            return 0;
        },
        &range);
    if (!range.withinConstantSegment
        || madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) != 0)
        return 0;
    return end - first;
}

} // namespace tarnwick
