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
    // As read(), from a file. A file that is missing, unreadable, not a JSON object or holds a value of
    // the wrong type fails too; every failure starts with the file's path and says what is wrong.
    static std::variant<SupabaseConfig, QString> readFile(const QString& path);
    // What a start finds at `path`: no file at all where one is optional (the program then runs
    // without a backend), else what readFile() finds.
    struct Absent
    {
        bool operator==(const Absent&) const = default;
    };
    static std::variant<Absent, SupabaseConfig, QString> readStartFile(const QString& path, bool required);
    // Stops the program with the message when the file does not give a usable configuration.
    static SupabaseConfig loadOrDie(const QString& path = defaultConfigurationPath());

    bool operator==(const SupabaseConfig&) const = default;
};

} // namespace tarnwick
