#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tarnwick {

enum class AppLanguage
{
    en,
    esLatin
};

QString toString(AppLanguage language);
std::optional<AppLanguage> appLanguageFromString(const QString& raw);
const std::vector<AppLanguage>& allAppLanguages();
QLocale localeOf(AppLanguage language);
// Localised name of the language, resolved in the application's own table.
QString displayName(AppLanguage language);

// The language chosen from the localisations the program offers, ordered by the user's preference.
AppLanguage appLanguageFrom(const QStringList& preferredLocalizations);
// The program's localisations that match the given UI languages (locale names such as "es_ES" or
// "en-GB"), in their order.
QStringList localizationsFor(const QStringList& uiLanguages);
// The program's localisations ordered by the desktop's UI language preference.
QStringList preferredLocalizations();
AppLanguage currentAppLanguage();

enum class AppPlatform
{
    mobileios,
    desktopMac
};
QString toString(AppPlatform platform);

} // namespace tarnwick
