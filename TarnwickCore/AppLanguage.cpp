/*
 * Picks the interface language from the desktop's preferences and gives languages and platforms
 * their text forms. currentAppLanguage runs the whole chain: localizationsFor reduces the system's
 * UI language tags to localisations the program has, and appLanguageFrom takes the first of them.
 * The choice is not cached here, so each call asks QLocale again.
 */
#include "TarnwickCore/AppLanguage.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

QString toString(AppLanguage language)
{
    switch (language) {
    case AppLanguage::en:
        return QStringLiteral("en");
    case AppLanguage::esLatin:
        return QStringLiteral("es-419");
    }
    return {};
}

std::optional<AppLanguage> appLanguageFromString(const QString& raw)
{
    if (raw == u"en")
        return AppLanguage::en;
    if (raw == u"es-419")
        return AppLanguage::esLatin;
    return std::nullopt;
}

const std::vector<AppLanguage>& allAppLanguages()
{
    static const std::vector<AppLanguage> all { AppLanguage::en, AppLanguage::esLatin };
    return all;
}

QLocale localeOf(AppLanguage language)
{
    // The raw text doubles as the locale name, so changing a raw value also changes the locale
    // chosen here.
    return QLocale(toString(language));
}

QString displayName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::en:
        return localized("App", "English", "English");
    case AppLanguage::esLatin:
        return localized("App", "Spanish (Latin America)", "Spanish (Latin America)");
    }
    return {};
}

AppLanguage appLanguageFrom(const QStringList& preferredLocalizations)
{
    const QString first
        = preferredLocalizations.isEmpty() ? QStringLiteral("en") : preferredLocalizations.first();
    // Only the first entry counts, and anything other than "es-419" falls back to English, as does
    // an empty list.
    return first == u"es-419" ? AppLanguage::esLatin : AppLanguage::en;
}

QStringList localizationsFor(const QStringList& uiLanguages)
{
    // The program ships "en" and "es-419"; every Spanish, Spain's included, is served by the Spanish table.
    QStringList result;
    for (const QString& tag : uiLanguages) {
        const QLocale locale(tag);
        QString match;
        if (locale.language() == QLocale::English)
            match = QStringLiteral("en");
        else if (locale.language() == QLocale::Spanish)
            match = QStringLiteral("es-419");
        // Languages without a match are dropped and repeats keep their first position: "fr_FR",
        // "es_ES", "es_MX", "en_GB" gives "es-419", "en".
        if (!match.isEmpty() && !result.contains(match))
            result.append(match);
    }
    return result;
}

QStringList preferredLocalizations()
{
    return localizationsFor(QLocale::system().uiLanguages());
}

AppLanguage currentAppLanguage()
{
    return appLanguageFrom(preferredLocalizations());
}

QString toString(AppPlatform platform)
{
    switch (platform) {
    case AppPlatform::mobileios:
        return QStringLiteral("mobile-ios");
    case AppPlatform::desktopMac:
        return QStringLiteral("desktop-mac");
    }
    return {};
}

} // namespace tarnwick
