#include "Platform/Workspace/DesktopEntryIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace tarnwick::platform {

namespace {

// Undoes the escapes of a desktop-entry string value.
QString unescapeValue(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        default:
            out += u'\\';
            out += next;
        }
    }
    return out;
}

QDateTime folderStamp(const QString& folder)
{
    const QFileInfo info(folder);
    return info.exists() ? info.lastModified() : QDateTime();
}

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

QStringList DesktopEntryIndex::defaultApplicationFolders()
{
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home + QStringLiteral("/applications");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/applications");
    return folders;
}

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
    const QString language = m_locale.section(u'_', 0, 0);
    for (const QString& folder : m_folders) {
        m_stamps << folderStamp(folder);
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = root.relativeFilePath(path);
            id.chop(int(qstrlen(".desktop")));
            id.replace(u'/', u'-');
            if (m_byId.contains(id))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            bool inMain = false;
            QHash<QString, QString> values;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine()).trimmed();
                if (line.startsWith(u'[')) {
                    inMain = line == QStringLiteral("[Desktop Entry]");
                    continue;
                }
                if (!inMain || line.isEmpty() || line.startsWith(u'#'))
                    continue;
                const qsizetype eq = line.indexOf(u'=');
                if (eq <= 0)
                    continue;
                const QString key = line.left(eq).trimmed();
                if (!values.contains(key))
                    values.insert(key, unescapeValue(QStringView(line).mid(eq + 1).trimmed()));
            }
            // A hidden entry stands for a deleted one and also hides later folders' entries.
            m_byId.insert(id, -1);
            if (values.value(QStringLiteral("Type")) != QStringLiteral("Application")
                || values.value(QStringLiteral("Hidden")) == QStringLiteral("true"))
                continue;
            Entry entry;
            entry.id = id;
            entry.name = values.value(QStringLiteral("Name[%1]").arg(m_locale),
                                      values.value(QStringLiteral("Name[%1]").arg(language),
                                                   values.value(QStringLiteral("Name"))));
            entry.startupWmClass = values.value(QStringLiteral("StartupWMClass"));
            entry.executable = canonicalProgram(execProgram(values.value(QStringLiteral("Exec"))));
            m_byId.insert(id, m_entries.size());
            m_entries << entry;
        }
    }
}

void DesktopEntryIndex::refreshIfChanged()
{
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        if (folderStamp(m_folders[i]) != m_stamps.value(i)) {
            load();
            return;
        }
    }
}

std::optional<DesktopEntryIndex::Entry> DesktopEntryIndex::entry(const QString& id) const
{
    const qsizetype index = m_byId.value(id, -1);
    if (index < 0)
        return std::nullopt;
    return m_entries[index];
}

std::optional<DesktopEntryIndex::Entry> DesktopEntryIndex::match(const QString& wmInstance,
                                                                 const QString& wmClass,
                                                                 const QString& executable) const
{
    for (const QString& name : {wmClass, wmInstance}) {
        if (name.isEmpty())
            continue;
        for (const Entry& entry : m_entries) {
            if (entry.startupWmClass == name)
                return entry;
        }
    }
    for (const QString& name : {wmClass, wmInstance}) {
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

QString fallbackIdentifier(const QString& wmClass, const QString& executable)
{
    if (!wmClass.isEmpty())
        return wmClass.toLower();
    return QFileInfo(executable).fileName();
}

} // namespace tarnwick::platform
