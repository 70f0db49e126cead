#pragma once

#include "TarnwickCore/AppLanguage.h"

#include <QObject>
#include <QString>

namespace tarnwick {

// A user-visible text: a key looked up in a module's string table, with the English default in code.
struct LocalizedText
{
    const char* table; // the module's table, e.g. "Core"; a module may keep it in a file per feature
    const char* key;
    const char* english;

    QString resolve() const;
    bool operator==(const LocalizedText&) const = default;
};

// A user-visible text with a count in it, in Qt's plural forms: each language's table, English's
// included, holds one form per plural class of that language, with %n standing for the count. A table
// without the key gives `english` (written for a count other than one) with %n filled in.
struct CountedText
{
    const char* table;
    const char* key;
    const char* english;

    QString resolve(qint64 count) const;
    bool operator==(const CountedText&) const = default;
};

// Resolves `key` in `table` for the current language; a key the table lacks gives the English default.
QString localized(const char* table, const char* key, const char* english);
// The same lookup in a given language, whatever the current one is.
QString localizedIn(AppLanguage language, const char* table, const char* key, const char* english);
// The plural form of `key` for `count` in the current (or a given) language, with %n filled in.
QString localizedCount(const char* table, const char* key, const char* english, qint64 count);
QString localizedCountIn(
    AppLanguage language, const char* table, const char* key, const char* english, qint64 count);

// The language texts are resolved in. Defaults to the desktop's preference; the application sets it
// from its stored choice at start. A real change is announced by `LanguageNotifier::languageChanged`
// (on the thread that made it) and by Qt's language-change event, which reaches every widget.
AppLanguage currentLanguage();
void setCurrentLanguage(AppLanguage language);

// Tells view models that hold resolved texts to resolve them again.
class LanguageNotifier final : public QObject
{
    Q_OBJECT

public:
    static LanguageNotifier& instance();

Q_SIGNALS:
    void languageChanged(tarnwick::AppLanguage language);

private:
    LanguageNotifier() = default;
};

} // namespace tarnwick
