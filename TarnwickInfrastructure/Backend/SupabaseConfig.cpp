#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral(": ");
    QFile file(path);
    if (!file.exists())
        return where + QStringLiteral("the file does not exist.");
    if (!file.open(QIODevice::ReadOnly))
        return where + QStringLiteral("the file cannot be read (") + file.errorString()
            + QStringLiteral(").");
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        return where + QStringLiteral("not valid JSON: ") + error.errorString()
            + QStringLiteral(" at character %1.").arg(error.offset);
    }
    if (!document.isObject())
        return where + QStringLiteral("the file must hold a JSON object.");
    const QJsonObject values = document.object();
    for (const QLatin1String key : { QLatin1String("SupabaseURL"), QLatin1String("SupabaseKey") }) {
        if (values.contains(key) && !values.value(key).isString())
            return where + key + QStringLiteral(" must be a JSON string.");
    }
    auto result = read(values);
    if (auto* message = std::get_if<QString>(&result))
        message->prepend(where);
    return result;
}

std::variant<SupabaseConfig::Absent, SupabaseConfig, QString> SupabaseConfig::readStartFile(
    const QString& path, bool required)
{
    // Only a file that is not there at all stands for "no backend": a broken link or an unreadable file
    // is a configuration the user meant to give.
    if (!required && !QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
        return Absent {};
    auto result = readFile(path);
    if (auto* config = std::get_if<SupabaseConfig>(&result))
        return std::move(*config);
    return std::get<QString>(std::move(result));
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
