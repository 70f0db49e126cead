/*
 * Supplies the version and build texts for display, passing both through one check that puts an en
 * dash in place of a missing value.
 */
#include "TarnwickApp/Shell/AppVersion.h"

#include <QCoreApplication>
#include <QVariant>

namespace tarnwick {

namespace {

QString orDash(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return QString(QChar(0x2013));
    return value.toString();
}

} // namespace

QString appVersion()
{
    return orDash(QVariant(QCoreApplication::applicationVersion()));
}

QString appBuild()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object the invalid QVariant becomes the dash too.
    return orDash(app ? app->property(appBuildProperty) : QVariant());
}

} // namespace tarnwick
