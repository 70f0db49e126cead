#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>

namespace tarnwick {

QString SupabaseConfig::defaultConfigurationPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(configurationFileName());
}

QString SupabaseConfig::missingURLMessage()
{
    return QStringLiteral("SupabaseURL is missing from ") + configurationFileName()
        + QStringLiteral(". Check ") + configurationFileName()
        + QStringLiteral(" is the application's configuration.");
}

QString SupabaseConfig::missingKeyMessage()
{
    return QStringLiteral("SupabaseKey is missing from ") + configurationFileName()
        + QStringLiteral(". Check ") + configurationFileName()
        + QStringLiteral(" is the application's configuration.");
}

QString SupabaseConfig::insecureURLMessage()
{
    return QStringLiteral("SupabaseURL in ") + configurationFileName()
        + QStringLiteral(" must start with https:// (http:// is accepted only for this machine: localhost, "
                         "127.0.0.1 or ::1).");
}

std::variant<SupabaseConfig, QString> SupabaseConfig::read(const QJsonObject& values)
{
    const QJsonValue urlValue = values.value(QStringLiteral("SupabaseURL"));
    if (!urlValue.isString())
        return missingURLMessage();
    const QUrl url(urlValue.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host(QUrl::FullyEncoded).isEmpty())
        return missingURLMessage();
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool loopback
        = host == u"localhost" || host.endsWith(u".localhost") || QHostAddress(host).isLoopback();
    if (scheme != u"https" && !(scheme == u"http" && loopback))
        return insecureURLMessage();

    const QJsonValue keyValue = values.value(QStringLiteral("SupabaseKey"));
    if (!keyValue.isString() || keyValue.toString().isEmpty())
        return missingKeyMessage();
    return SupabaseConfig { url, keyValue.toString() };
}

std::variant<SupabaseConfig, QString> SupabaseConfig::readFile(const QString& path)
{
    QFile file(path);
    QJsonObject values;
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (document.isObject())
            values = document.object();
    }
    return read(values);
}

SupabaseConfig SupabaseConfig::loadOrDie(const QString& path)
{
    auto result = readFile(path);
    if (const auto* message = std::get_if<QString>(&result)) {
        // Nothing can work without the backend's address and key.
        qFatal("%s", qPrintable(*message));
    }
    return std::get<SupabaseConfig>(result);
}

} // namespace tarnwick
