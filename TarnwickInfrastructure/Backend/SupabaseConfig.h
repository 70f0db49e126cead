#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <variant>

namespace tarnwick {

// The backend's address and public key, read once at start from the application's configuration file.
struct SupabaseConfig
{
    QUrl url; // always has a host; https, or http to a loopback host
    QString key; // never empty; kept exactly as stored

    // The application's configuration file, a JSON object with "SupabaseURL" and "SupabaseKey".
    static QString configurationFileName() { return QStringLiteral("TarnwickConfig.json"); }
    // Beside the application's executable.
    static QString defaultConfigurationPath();

    static QString missingURLMessage();
    static QString missingKeyMessage();
    // Passwords and tokens must not travel in clear beyond this machine.
    static QString insecureURLMessage();

    // Checks the address first, then the key; the failure is the message that names the key at fault.
    static std::variant<SupabaseConfig, QString> read(const QJsonObject& values);
    // As read(), from a file; a missing or unreadable file counts as holding neither value.
    static std::variant<SupabaseConfig, QString> readFile(const QString& path);
    // Stops the program with the message when the file does not give a usable configuration.
    static SupabaseConfig loadOrDie(const QString& path = defaultConfigurationPath());

    bool operator==(const SupabaseConfig&) const = default;
};

} // namespace tarnwick
