/*
 * Reads the backend's address and key from a JSON file and checks them before anything connects.
 * readFile() handles the file and JSON problems and the value types, then passes the object to
 * read(), which applies the rules for the address and the key. Failures travel as message strings
 * in the variant instead of exceptions. readStartFile() adds the case of an optional file that is
 * absent, while loadOrDie() turns a failure into the end of the program.
 */
#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <arpa/inet.h>
#include <cstring>

namespace tarnwick {

namespace {

// A loopback address: 127.0.0.0/8, ::1 (in any zone), or a 127.0.0.0/8 address mapped into IPv6. The host
// comes from QUrl, which has already rewritten every IPv4 spelling (127.1, 0x7f.0.0.1) as four decimals and
// every IPv6 address in its canonical form, so the system's strict parser reads all of them.
bool isLoopbackAddress(const QString& host)
{
    // QUrl keeps the port apart from the host, so a colon here can only come from an IPv6 address.
    if (host.contains(u':')) {
        // A zone ("%lo") only names the interface the address is reached through.
        const QByteArray text = host.section(u'%', 0, 0).toLatin1();
        unsigned char address[16];
        if (::inet_pton(AF_INET6, text.constData(), address) != 1)
            return false;
        static constexpr unsigned char loopback[16] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 };
        static constexpr unsigned char mappedPrefix[12] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff };
        return std::memcmp(address, loopback, sizeof address) == 0
            || (std::memcmp(address, mappedPrefix, sizeof mappedPrefix) == 0 && address[12] == 127);
    }
    const QByteArray text = host.toLatin1();
    in_addr address {};
    return ::inet_pton(AF_INET, text.constData(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

} // namespace

QString SupabaseConfig::defaultConfigurationPath()
{
    // applicationDirPath() needs the QCoreApplication to exist, so create it before asking for
    // this path.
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
    // An absent key yields an undefined value, which is not a string either, so both cases get the
    // same message.
    if (!urlValue.isString())
        return missingURLMessage();
    const QUrl url(urlValue.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host(QUrl::FullyEncoded).isEmpty())
        return missingURLMessage();
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool loopback = host == u"localhost" || isLoopbackAddress(host);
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
    // exists() follows symbolic links, so a link whose target is gone is reported here as a
    // missing file.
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
    // Wrong types are caught before read(), which would call them missing: a "SupabaseKey" of 5
    // gets "must be a JSON string" here. Absent keys pass through and are left to read().
    for (const QLatin1String key : { QLatin1String("SupabaseURL"), QLatin1String("SupabaseKey") }) {
        if (values.contains(key) && !values.value(key).isString())
            return where + key + QStringLiteral(" must be a JSON string.");
    }
    auto result = read(values);
    if (auto* message = std::get_if<QString>(&result))
        message->prepend(where);
    return result;
}

// The link test is needed because exists() is false for a broken link, which would otherwise count
// as absent. If the file disappears after this check, readFile() reports it as an error rather
// than Absent.
std::variant<SupabaseConfig::Absent, SupabaseConfig, QString> SupabaseConfig::readStartFile(
    const QString& path, bool required)
{
    // Only a file that is not there at all stands for "no backend": a broken link or an unreadable file
    // is a configuration the user meant to give.
    if (!required && !QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
        return Absent {};
    auto result = readFile(path);
    // The two variants have different alternatives, so the value is moved across by type: the
    // configuration here, the message below.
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
    // qFatal() does not return, so the variant holds a configuration whenever this line is
    // reached.
    return std::get<SupabaseConfig>(result);
}

} // namespace tarnwick
