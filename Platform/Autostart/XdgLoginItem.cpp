/*
 * Turns opening at login on or off by writing or removing one desktop entry in the autostart
 * folder, and reads that same file back to tell the state. Nothing is cached: state() and
 * setEnabled() go to the disk, so a change made by the desktop itself is seen at the next query.
 * The entry text is built before the disk is touched, so a path that cannot be written as an Exec
 * line leaves an existing entry as it was.
 */
#include "Platform/Autostart/XdgLoginItem.h"

#include "Platform/DesktopEntries/DesktopEntryFiles.h"
#include "Platform/PlatformLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarnwick::platform {

namespace {

// One Exec argument: quoted when it holds a character the Exec syntax reserves, with the characters
// that stay special inside quotes escaped; then '%' doubled (field codes) and '\' doubled (the
// string value's own escape).
QString autostartExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString word;
    for (const QChar c : argument) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            word += u'\\';
        word += c;
    }
    if (quote)
        word = u'"' + word + u'"';
    // These come after the quoting, so that the backslashes added above are doubled too. The path
    // /a$b is first quoted as "/a\$b" and ends up in the file as "/a\\$b".
    word.replace(u'%', QStringLiteral("%%"));
    word.replace(u'\\', QStringLiteral("\\\\"));
    return word;
}

// True only when the key yields a boolean equal to `invertedMeaning`, the value that means off:
// true for Hidden, false for X-GNOME-Autostart-enabled. A key that yields no value does not switch
// the entry off.
bool autostartFlagOff(const DesktopEntry& entry, const QString& key, bool invertedMeaning)
{
    bool malformed = false;
    const std::optional<bool> value = entry.boolean(key, &malformed);
    return value && *value == invertedMeaning;
}

} // namespace

XdgLoginItem::XdgLoginItem(QString programPath, QString programId, QString folder)
    : m_programPath(std::move(programPath))
    , m_programId(std::move(programId))
    , m_folder(std::move(folder))
{ }

QString XdgLoginItem::defaultFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules have a relative value ignored; it would otherwise depend on the working
    // directory.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString XdgLoginItem::entryPath() const
{
    return m_folder + u'/' + m_programId + QStringLiteral(".desktop");
}

QByteArray XdgLoginItem::entryText(const QString& programPath)
{
    // A control character such as a newline would end the Exec line early and turn the rest of the
    // path into lines of their own.
    for (const QChar c : programPath) {
        if (c.category() == QChar::Other_Control)
            return {};
    }
    if (programPath.isEmpty() || !QDir::isAbsolutePath(programPath))
        return {};
    QString exec = autostartExecArgument(programPath) + QStringLiteral(" --background");
    // GLib looks for the first word as written, before "%%" becomes "%": env goes first so the entry
    // loads. env would read a word holding '=' as a variable.
    if (programPath.contains(u'%')) {
        if (programPath.contains(u'='))
            return {};
        // For example, /opt/50%/app gives "/usr/bin/env /opt/50%%/app --background".
        exec.prepend(QStringLiteral("/usr/bin/env "));
    }
    // The one arg() call replaces %1 in the template and does not scan the inserted text again, so
    // percent signs in the path survive.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tarnwick\n"
                          "Exec=%1\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec)
        .toUtf8();
}

LoginItem::State XdgLoginItem::state() const
{
    const QString path = entryPath();
    if (!QFileInfo::exists(path))
        return State::disabled;
    const std::optional<DesktopEntry> entry = readDesktopEntry(path);
    if (!entry)
        return State::unknown;
    // Desktops switch an entry off without removing it in either of these ways.
    if (autostartFlagOff(*entry, QStringLiteral("Hidden"), true)
        || autostartFlagOff(*entry, QStringLiteral("X-GNOME-Autostart-enabled"), false))
        return State::disabled;
    return State::enabled;
}

bool XdgLoginItem::setEnabled(bool enabled)
{
    const QString path = entryPath();
    if (!enabled) {
        // An entry that is already gone counts as success, so switching off twice is harmless.
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        qCWarning(lcPlatform) << "Could not remove the autostart entry" << path;
        return false;
    }
    const QByteArray text = entryText(m_programPath);
    if (text.isEmpty()) {
        qCWarning(lcPlatform) << "The program path cannot start at login:" << m_programPath;
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcPlatform) << "Could not make the autostart folder" << m_folder;
        return false;
    }
    // QSaveFile replaces the entry only at commit(), so a failed write leaves the old one whole.
    // Writing the full text also clears a Hidden key that had switched the entry off.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        qCWarning(lcPlatform) << "Could not write the autostart entry" << path << file.errorString();
        return false;
    }
    return true;
}

} // namespace tarnwick::platform
