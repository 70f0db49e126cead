#include "TarnwickCore/Localization.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMutex>
#include <QTranslator>
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace tarnwick {
namespace {

struct LanguageState
{
    QMutex mutex;
    std::optional<AppLanguage> language;
    // One compiled table per module and language, ":/i18n/<table>_<language>.qm", loaded on first use.
    QHash<QString, std::shared_ptr<QTranslator>> tables; // keyed by file name
};

LanguageState& state()
{
    static LanguageState s;
    return s;
}

std::shared_ptr<QTranslator> tableFor(LanguageState& s, const char* table, AppLanguage language)
{
    const QString name = QString::fromUtf8(table) + u'_' + toString(language);
    auto it = s.tables.constFind(name);
    if (it != s.tables.constEnd())
        return it.value();
    auto translator = std::make_shared<QTranslator>();
    if (!translator->load(name, QStringLiteral(":/i18n")))
        translator.reset();
    s.tables.insert(name, translator);
    return translator;
}

QString lookUp(
    LanguageState& s, AppLanguage language, const char* table, const char* key, const char* english)
{
    if (language != AppLanguage::en) {
        if (auto translator = tableFor(s, table, language)) {
            const QString text = translator->translate(table, key);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString::fromUtf8(english);
}

QString lookUpCount(LanguageState& s, AppLanguage language, const char* table, const char* key,
    const char* english, qint64 count)
{
    QString text;
    // English has a table too: its plural forms are translations like any other's.
    if (auto translator = tableFor(s, table, language))
        text = translator->translate(table, key, nullptr, int(std::clamp<qint64>(count, INT_MIN, INT_MAX)));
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
