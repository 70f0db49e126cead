#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace tarnwick::platform {

// One desktop entry file (.desktop), read strictly: UTF-8, the first group "Desktop Entry", every
// other line blank, a comment, a group header or a key=value pair with a key of letters, digits and
// '-' and an optional [locale] suffix; no group or key twice.
class DesktopEntry
{
public:
    // Nothing when the text breaks the rules above; `problem` then says which.
    static std::optional<DesktopEntry> parse(const QByteArray& text, QString* problem = nullptr);

    // A value of the "Desktop Entry" group with its escapes (\s \n \t \r \\) undone; an unknown
    // escape stays as written.
    std::optional<QString> string(const QString& key) const;
    // The value for the locale (such as "es_419" or "sr_RS@latin"): key[lang_COUNTRY@MODIFIER],
    // key[lang_COUNTRY], key[lang@MODIFIER], key[lang], then the plain key.
    std::optional<QString> localeString(const QString& key, const QString& localeName) const;
    // "true" or "false"; any other value is an error, reported as `malformed`.
    std::optional<bool> boolean(const QString& key, bool* malformed) const;

    bool hasGroup(const QString& group) const { return m_groups.contains(group); }

private:
    QHash<QString, QHash<QString, QString>> m_groups; // group -> key with locale -> raw value
};

} // namespace tarnwick::platform
