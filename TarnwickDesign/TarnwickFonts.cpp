#include "TarnwickDesign/TarnwickFonts.h"

#include "TarnwickDesign/DesignLog.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>
#include <future>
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

int registerDesignFaces()
{
    int registered = 0;
    const QDir fonts(QStringLiteral(":/tarnwick/design/fonts"));
    const QStringList files = fonts.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (addDesignFace(fonts.filePath(file)) >= 0)
            ++registered;
        else
            qCWarning(lcDesign) << "could not register font" << file;
    }
    return registered;
}

std::shared_future<int>& designFaceRegistration()
{
    static std::shared_future<int> registration;
    return registration;
}

// The first caller decides whether the faces are registered on a thread of their own (the font database
// is thread-safe) or by whoever first waits for them.
void startDesignFaceRegistration(std::launch policy)
{
    static std::once_flag once;
    std::call_once(
        once, [policy] { designFaceRegistration() = std::async(policy, registerDesignFaces).share(); });
}

} // namespace

int TarnwickFonts::registerFonts()
{
    startDesignFaceRegistration(std::launch::deferred);
    return designFaceRegistration().get();
}

void TarnwickFonts::startRegistering()
{
    startDesignFaceRegistration(std::launch::async);
}

} // namespace tarnwick
