#include "TarnwickDesign/TarnwickFonts.h"

#include "TarnwickDesign/DesignLog.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>
#include <mutex>

namespace tarnwick {

namespace {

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
        const QDir fonts(QStringLiteral(":/tarnwick/design/fonts"));
        const QStringList files = fonts.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            if (addDesignFace(fonts.filePath(file)) >= 0)
                ++registered;
            else
                qCWarning(lcDesign) << "could not register font" << file;
        }
    });
    return registered;
}

} // namespace tarnwick
