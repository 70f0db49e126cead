#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace tarnwick::platform {

// One desktop entry file (.desktop). Read strictly: UTF-8, the first group "Desktop Entry", every
// other line blank, a comment, a group header or a key=value pair with a key of letters, digits and
// '-' and an optional [locale] suffix; no group or key twice.
class DesktopEntry
{
public:
    enum class Reading
    {
        strict,
        // Passes over what the strict rules refuse, for callers that would rather use a slightly
        // broken entry than none: lines and keys that break them are skipped, keys under a broken
        // group header are dropped, a repeated group goes on where it left off, the first value of
        // a repeated key wins, indentation is ignored and bytes that are not UTF-8 are replaced.
        tolerant,
    };

    // Nothing when the text breaks the rules above; `problem` then says which.
    static std::optional<DesktopEntry> parse(const QByteArray& text, QString* problem = nullptr);
    // Never fails: an entry without a "Desktop Entry" group just has no values.
    static DesktopEntry parseTolerant(const QByteArray& text);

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
    static std::optional<DesktopEntry> read(const QByteArray& text, Reading reading, QString* problem);

    QHash<QString, QHash<QString, QString>> m_groups; // group -> key with locale -> raw value
};

} // namespace tarnwick::platform
