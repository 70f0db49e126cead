/*
 * Indexes installed applications' desktop entries and uses them to name running programs. Loading
 * walks the folders in precedence order, keeps the first readable entry for each id and resolves
 * its Exec line to a canonical path. Matching then tries window class, entry id and executable in
 * turn, and nameProgram() falls back to the class or file name when none fits. The index is a
 * snapshot: callers pick up installed or removed entries through refreshIfChanged().
 */
#include "Platform/Workspace/DesktopEntryIndex.h"

#include "Platform/DesktopEntries/DesktopEntryFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

namespace tarnwick::platform {

namespace {

// A missing folder gives a null time, so its later creation or removal also counts as a change.
QDateTime folderStamp(const QString& folder)
{
    const QFileInfo info(folder);
    return info.exists() ? info.lastModified() : QDateTime();
}

// Resolves bare names through PATH and follows symbolic links, so that two spellings of one
// program compare equal. Empty when the file does not exist.
QString canonicalProgram(const QString& program)
{
    if (program.isEmpty())
        return {};
    QString path = program;
    if (!QDir::isAbsolutePath(path))
        path = QStandardPaths::findExecutable(path);
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

} // namespace

DesktopEntryIndex::DesktopEntryIndex(QStringList applicationFolders, QString locale)
    : m_folders(std::move(applicationFolders))
    , m_locale(locale.isEmpty() ? QLocale().name() : std::move(locale))
{
    load();
}

// Splits the line into words, honouring double quotes, then skips an env prefix. For example, env
// LANG=C "/opt/My App/run" %U gives the words env, LANG=C, /opt/My App/run and %U; the first two
// are skipped and /opt/My App/run is returned.
QString DesktopEntryIndex::execProgram(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == u'"') {
            quoted = true;
            // Set at the quote itself, so an empty pair of quotes still counts as a word.
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    qsizetype first = 0;
    if (!words.isEmpty() && QFileInfo(words.first()).fileName() == QStringLiteral("env")) {
        first = 1;
        // A word starting with a slash is taken as the program even if its path contains an equals
        // sign.
        while (first < words.size() && words[first].contains(u'=') && !words[first].startsWith(u'/'))
            ++first;
    }
    return first < words.size() ? words[first] : QString();
}

void DesktopEntryIndex::load()
{
    m_entries.clear();
    m_byId.clear();
    m_stamps.clear();
    QSet<QString> decided;
    for (const QString& folder : m_folders) {
        // Taken before the files are read, so a change during the reading shows up at the next
        // refresh.
        m_stamps << folderStamp(folder);
        for (const DesktopEntryFile& file : desktopEntryFiles(folder)) {
            if (decided.contains(file.id))
                continue;
            const auto values = readDesktopEntry(file.path, DesktopEntry::Reading::tolerant);
            // An unreadable file does not claim its id, so a later folder's entry can still supply
            // it.
            if (!values)
                continue;
            // A hidden entry stands for a deleted one and also hides later folders' entries.
            decided.insert(file.id);
            if (values->string(QStringLiteral("Type")) != QLatin1String("Application")
                || values->boolean(QStringLiteral("Hidden"), nullptr).value_or(false))
                continue;
            Entry entry;
            entry.id = file.id;
            entry.name = values->localeString(QStringLiteral("Name"), m_locale).value_or(QString());
            entry.startupWmClass = values->string(QStringLiteral("StartupWMClass")).value_or(QString());
            entry.executable
                = canonicalProgram(execProgram(values->string(QStringLiteral("Exec")).value_or(QString())));
            // The size before appending is the index the new entry is about to get.
            m_byId.insert(file.id, m_entries.size());
            m_entries << entry;
        }
    }
}

// One changed folder reloads them all, because precedence between folders decides which entry
// holds an id.
bool DesktopEntryIndex::refreshIfChanged()
{
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        if (folderStamp(m_folders[i]) != m_stamps.value(i)) {
            load();
            return true;
        }
    }
    return false;
}

std::optional<DesktopEntryIndex::Entry> DesktopEntryIndex::entry(const QString& id) const
{
    const qsizetype index = m_byId.value(id, -1);
    if (index < 0)
        return std::nullopt;
    return m_entries[index];
}

// Each rule is tried for both names before the next, weaker one, so an exact StartupWMClass match
// on the instance beats an id match on the class. With class "Firefox" and no such StartupWMClass,
// the second pass finds the id "firefox".
std::optional<DesktopEntryIndex::Entry> DesktopEntryIndex::match(
    const QString& wmInstance, const QString& wmClass, const QString& executable) const
{
    for (const QString& name : { wmClass, wmInstance }) {
        if (name.isEmpty())
            continue;
        for (const Entry& entry : m_entries) {
            if (entry.startupWmClass == name)
                return entry;
        }
    }
    for (const QString& name : { wmClass, wmInstance }) {
        if (name.isEmpty())
            continue;
        for (const Entry& entry : m_entries) {
            if (entry.id.compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
    }
    if (!executable.isEmpty()) {
        const QString canonical = QFileInfo(executable).canonicalFilePath();
        const Entry* found = nullptr;
        for (const Entry& entry : m_entries) {
            // Entries without a resolved program are skipped, otherwise they would equal a process
            // path that does not resolve either, as both are empty.
            if (entry.executable.isEmpty() || entry.executable != canonical)
                continue;
            // Several entries on one program (an interpreter, a sandbox launcher) say nothing.
            if (found)
                return std::nullopt;
            found = &entry;
        }
        if (found)
            return *found;
    }
    return std::nullopt;
}

// Class "Gimp" gives "gimp"; without a class, "/usr/bin/gimp" gives "gimp" too. The file name
// keeps its case.
QString fallbackIdentifier(const QString& wmClass, const QString& executable)
{
    if (!wmClass.isEmpty())
        return wmClass.toLower();
    return QFileInfo(executable).fileName();
}

// An entry without a name still supplies its id, with the class shown instead. An unmatched class
// "Foo" gives identifier "foo", name "Foo" and fromEntry false.
ProgramName nameProgram(const DesktopEntryIndex& index, const QString& wmInstance, const QString& wmClass,
    const QString& executable)
{
    if (const auto entry = index.match(wmInstance, wmClass, executable))
        return { entry->id, entry->name.isEmpty() ? wmClass : entry->name, true };
    return { fallbackIdentifier(wmClass, executable), wmClass, false };
}

} // namespace tarnwick::platform
