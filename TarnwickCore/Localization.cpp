#include "TarnwickCore/Localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMutex>
#include <QTranslator>
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarnwick {
namespace {

// A table's compiled files in one language; each key is in one of them.
using TableFiles = std::vector<std::unique_ptr<QTranslator>>;

struct LanguageState
{
    QMutex mutex;
    std::optional<AppLanguage> language;
    // Loaded on first use: a module's ":/i18n/<table>_<language>.qm", and every
    // ":/i18n/<table>/*_<language>.qm" of a table its module keeps per feature.
    std::unordered_map<QString, TableFiles> tables; // keyed by table and language
};

LanguageState& state()
{
    static LanguageState s;
    return s;
}

// `baseName` is known to exist with ".qm" after it, which the loader adds back, so it finds it at once.
void addFile(TableFiles& files, const QString& directory, const QString& baseName)
{
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(baseName, directory))
        files.push_back(std::move(translator));
}

// Only lists the resources compiled into the binary: no file is read from disk.
TableFiles loadTable(const QString& table, const QString& ending)
{
    TableFiles files;
    const QString root = QStringLiteral(":/i18n");
    if (QFileInfo::exists(root + u'/' + table + ending + u".qm"))
        addFile(files, root, table + ending);
    const QDir perFeature(root + u'/' + table);
    for (const QString& name : perFeature.entryList({ u'*' + ending + u".qm" }, QDir::Files, QDir::Name))
        addFile(files, perFeature.path(), name.chopped(3));
    return files;
}

const TableFiles& tableFor(LanguageState& s, const char* table, AppLanguage language)
{
    const QString ending = u'_' + toString(language);
    const QString name = QString::fromUtf8(table) + ending;
    auto it = s.tables.find(name);
    if (it == s.tables.end())
        it = s.tables.emplace(name, loadTable(QString::fromUtf8(table), ending)).first;
    return it->second;
}

QString translate(const TableFiles& files, const char* table, const char* key, int count = -1)
{
    for (const auto& file : files) {
        QString text = file->translate(table, key, nullptr, count);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString lookUp(
    LanguageState& s, AppLanguage language, const char* table, const char* key, const char* english)
{
    if (language != AppLanguage::en) {
        const QString text = translate(tableFor(s, table, language), table, key);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(english);
}

QString lookUpCount(LanguageState& s, AppLanguage language, const char* table, const char* key,
    const char* english, qint64 count)
{
    // English has a table too: its plural forms are translations like any other's.
    QString text = translate(
        tableFor(s, table, language), table, key, int(std::clamp<qint64>(count, INT_MIN, INT_MAX)));
    if (text.isEmpty())
        text = QString::fromUtf8(english);
    return text.replace(QStringLiteral("%n"), localeOf(language).toString(count));
}

} // namespace

QString CountedText::resolve(qint64 count) const
{
    return localizedCount(table, key, english, count);
}

QString LocalizedText::resolve() const
{
    return localized(table, key, english);
}

AppLanguage currentLanguage()
{
    auto& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.language)
        s.language = currentAppLanguage();
    return *s.language;
}

void setCurrentLanguage(AppLanguage language)
{
    auto& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.language == language)
            return;
        s.language = language;
    }
    // Announced after the lock is released: listeners read texts again right away.
    Q_EMIT LanguageNotifier::instance().languageChanged(language);
    if (auto* app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(QEvent::LanguageChange));
}

LanguageNotifier& LanguageNotifier::instance()
{
    static LanguageNotifier notifier;
    return notifier;
}

QString localized(const char* table, const char* key, const char* english)
{
    auto& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.language)
        s.language = currentAppLanguage();
    return lookUp(s, *s.language, table, key, english);
}

QString localizedIn(AppLanguage language, const char* table, const char* key, const char* english)
{
    auto& s = state();
    QMutexLocker lock(&s.mutex);
    return lookUp(s, language, table, key, english);
}

QString localizedCount(const char* table, const char* key, const char* english, qint64 count)
{
    auto& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.language)
        s.language = currentAppLanguage();
    return lookUpCount(s, *s.language, table, key, english, count);
}

QString localizedCountIn(
    AppLanguage language, const char* table, const char* key, const char* english, qint64 count)
{
    auto& s = state();
    QMutexLocker lock(&s.mutex);
    return lookUpCount(s, language, table, key, english, count);
}

} // namespace tarnwick
