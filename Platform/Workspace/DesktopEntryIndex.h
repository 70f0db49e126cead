#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick::platform {

// The desktop entries (.desktop files) of installed applications, and the rules that give a running
// program its desktop-entry id.
class DesktopEntryIndex
{
public:
    struct Entry
    {
        QString id; // relative path with '/' turned into '-', without ".desktop"
        QString name; // Name, localised where the entry has the locale
        QString startupWmClass;
        QString executable; // canonical path of Exec's program; empty when it cannot be found
    };

    // Folders in precedence order (see applicationFolders()): an id found in an earlier folder hides
    // later ones. Entries are read tolerantly, so a slightly broken one still names its windows.
    explicit DesktopEntryIndex(QStringList applicationFolders, QString locale = {});

    // The id of the entry for a window's class and process, in this order: StartupWMClass equal to
    // the class (then the instance); an id equal to the class or instance ignoring case; the one entry
    // whose Exec program is the process's executable. Nothing when none matches.
    std::optional<Entry> match(
        const QString& wmInstance, const QString& wmClass, const QString& executable) const;
    std::optional<Entry> entry(const QString& id) const;
    // Reads the folders again when one of them changed since the last reading; true when it did.
    bool refreshIfChanged();

    // The program of an Exec line (first argument, after an "env VAR=value" prefix), unescaped.
    static QString execProgram(const QString& exec);

private:
    void load();
    QStringList m_folders;
    QString m_locale;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byId; // index into m_entries
    QList<QDateTime> m_stamps;
};

// The identifier of a running program: its desktop entry's id, else the window class lower-cased,
// else the executable's file name.
QString fallbackIdentifier(const QString& wmClass, const QString& executable);

struct ProgramName
{
    QString identifier;
    // The entry's name, else the class; empty when neither is known.
    QString localizedName;
    bool fromEntry = false;
};

// The one rule that names a running program on X11 and Wayland alike, so a group made on one blocks
// the same applications on the other: the matching desktop entry, else the fallback identifier. A
// Wayland app id stands for both the instance and the class.
ProgramName nameProgram(const DesktopEntryIndex& index, const QString& wmInstance, const QString& wmClass,
    const QString& executable);

} // namespace tarnwick::platform
