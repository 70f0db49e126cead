/*
 * Gathers facts about the application and the machine into a plain value, and flattens that value
 * into event parameters. makeAnalyticsContext asks an AnalyticsSystemInfo for each fact, so
 * another source can be passed in place of the host one. The host source queries Qt and one file
 * on every call and caches nothing. Facts it cannot find come back as nullopt, which becomes
 * either the text "unknown" or a missing key, depending on the field.
 */
#include "TarnwickAnalytics/AnalyticsContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <QTimeZone>
#include <QVariant>

namespace tarnwick {

AnalyticsParameters AnalyticsContext::parameters() const
{
    AnalyticsParameters result {
        { QStringLiteral("platform"), platform },
        { QStringLiteral("app_version"), appVersion },
        { QStringLiteral("app_build"), appBuild },
        { QStringLiteral("os_version"), osVersion },
        { QStringLiteral("app_language"), appLanguage },
        { QStringLiteral("locale"), locale },
        { QStringLiteral("timezone"), timezone },
        { QStringLiteral("schema_version"), schemaVersion },
    };
    // The optional fields are added only when present, so a receiver sees a missing key and not an
    // empty value.
    if (deviceModel)
        result.insert(QStringLiteral("device_model"), *deviceModel);
    if (region)
        result.insert(QStringLiteral("region"), *region);
    return result;
}

std::optional<QString> hardwareModelFromBytes(const QByteArray& bytes)
{
    // Cut at the first zero byte before decoding, since fromUtf8 on a QByteArray would carry
    // embedded zeros into the string. The bytes "Model A\0xyz" give "Model A"; without a zero the
    // whole array is used.
    const qsizetype end = bytes.indexOf('\0');
    const QString model = QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
    // Checked after trimming, so a file holding just a newline also counts as having no model.
    if (model.isEmpty())
        return std::nullopt;
    return model;
}

HostAnalyticsSystemInfo::HostAnalyticsSystemInfo(QString productNamePath)
    : m_productNamePath(std::move(productNamePath))
{ }

std::optional<QString> HostAnalyticsSystemInfo::appVersion() const
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

std::optional<QString> HostAnalyticsSystemInfo::appBuild() const
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is nowhere to read the property from.
    if (!app)
        return std::nullopt;
    const QVariant build = app->property("applicationBuild");
    // Only a property set as a QString is accepted. A build number stored as an int is treated as
    // absent and not converted.
    if (build.typeId() != QMetaType::QString)
        return std::nullopt;
    return build.toString();
}

QString HostAnalyticsSystemInfo::osVersion() const
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    int major = current.majorVersion();
    int minor = current.minorVersion();
    int micro = current.microVersion();
    // A negative major version is Qt's mark for an unknown one.
    if (major < 0) {
        // Linux distributions report no version through the type; take the product's own.
        const QStringList parts = QSysInfo::productVersion().split(u'.');
        // A first part that is not a number, as in "rolling", gives 0. value() returns an empty
        // string past the end of the list, so missing parts become 0 too: "22.04" splits into "22"
        // and "04" and ends as "22.4.0".
        bool ok = false;
        major = parts.value(0).toInt(&ok);
        if (!ok)
            major = 0;
        minor = parts.value(1).toInt();
        micro = parts.value(2).toInt();
    }
    // The minor and micro numbers can be negative on their own when unknown, so each part is
    // clamped to keep the three-number form.
    return QStringLiteral("%1.%2.%3").arg(std::max(major, 0)).arg(std::max(minor, 0)).arg(std::max(micro, 0));
}

std::optional<QString> HostAnalyticsSystemInfo::deviceModel() const
{
    QFile file(m_productNamePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The read is capped at 256 bytes; a longer name would be cut there.
    return hardwareModelFromBytes(file.read(256));
}

QString HostAnalyticsSystemInfo::localeIdentifier() const
{
    return QLocale::system().name();
}

std::optional<QString> HostAnalyticsSystemInfo::regionIdentifier() const
{
    const QLocale locale = QLocale::system();
    // The "C" locale, for one, has no territory, and then no region is reported.
    if (locale.territory() == QLocale::AnyTerritory)
        return std::nullopt;
    const QString code = QLocale::territoryToCode(locale.territory());
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

QString HostAnalyticsSystemInfo::timeZoneIdentifier() const
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

AnalyticsContext makeAnalyticsContext(
    AppPlatform platform, const QString& appLanguage, const AnalyticsSystemInfo& info)
{
    AnalyticsContext context;
    context.platform
        = platform == AppPlatform::desktopMac ? QStringLiteral("desktop-mac") : QStringLiteral("mobile-ios");
    // Version and build have no optional form in the context, so an absent value is replaced by
    // text here.
    context.appVersion = info.appVersion().value_or(QStringLiteral("unknown"));
    context.appBuild = info.appBuild().value_or(QStringLiteral("unknown"));
    context.osVersion = info.osVersion();
    context.deviceModel = info.deviceModel();
    context.appLanguage = appLanguage;
    context.locale = info.localeIdentifier();
    context.region = info.regionIdentifier();
    context.timezone = info.timeZoneIdentifier();
    // Same number as the member's default in the header; change both together.
    context.schemaVersion = 3;
    return context;
}

AnalyticsContext makeAnalyticsContext(AppPlatform platform, const QString& appLanguage)
{
    // The temporary lives until the call returns, and the context keeps only values, so nothing
    // refers to it afterwards.
    return makeAnalyticsContext(platform, appLanguage, HostAnalyticsSystemInfo());
}

} // namespace tarnwick
