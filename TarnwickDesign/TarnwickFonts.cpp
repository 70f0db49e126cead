#include "TarnwickDesign/TarnwickFonts.h"

#include "TarnwickDesign/DesignLog.h"

#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <mutex>

namespace tarnwick {

int TarnwickFonts::registerFonts()
{
    static std::once_flag once;
    static int registered = 0;
    std::call_once(once, [] {
        const QDir fonts(QStringLiteral(":/tarnwick/design/fonts"));
        const QStringList files = fonts.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            if (QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0)
                ++registered;
            else
                qCWarning(lcDesign) << "could not register font" << file;
        }
    });
    return registered;
}

} // namespace tarnwick
