/*
 * Keeps the current appearance and language in memory and in step with the settings. Setters write
 * to the settings and then call reread, the same path a change signalled by the settings takes.
 * Because reread announces a value only when it differs from the remembered one, both paths can
 * run for one write with a single signal.
 */
#include "TarnwickApp/Shell/AppPreferences.h"

#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickCore/Settings.h"

namespace tarnwick {

// The readers run in the initializer list and use m_settings and m_defaultLanguage, so those two
// must stay declared before m_appearance and m_language.
AppPreferences::AppPreferences(Settings& settings, AppLanguage defaultLanguage, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_defaultLanguage(defaultLanguage)
    , m_appearance(readAppearance())
    , m_language(readLanguage())
{
    connect(&m_settings, &Settings::valueChanged, this, &AppPreferences::reread);
}

void AppPreferences::setAppearance(AppearanceChoice choice)
{
    m_settings.set(ShellSettings::appTheme, toString(choice));
    // An older integer with the same meaning is replaced without a change to announce.
    reread(QString::fromUtf8(ShellSettings::appTheme.name));
}

void AppPreferences::setLanguage(AppLanguage language)
{
    m_settings.set(ShellSettings::language, toString(language));
    reread(QString::fromUtf8(ShellSettings::language.name));
}

void AppPreferences::reread(const QString& key)
{
    if (key == QLatin1String(ShellSettings::appTheme.name)) {
        const AppearanceChoice now = readAppearance();
        if (now != m_appearance) {
            // Stored before the signal, so a slot that asks appearance() gets the new choice and a
            // nested reread finds nothing to announce.
            m_appearance = now;
            Q_EMIT appearanceChanged(now);
        }
    } else if (key == QLatin1String(ShellSettings::language.name)) {
        const AppLanguage now = readLanguage();
        if (now != m_language) {
            m_language = now;
            Q_EMIT languageChanged(now);
        }
    }
}

AppearanceChoice AppPreferences::readAppearance() const
{
    return appearanceChoiceFromStored(m_settings.value(QString::fromUtf8(ShellSettings::appTheme.name)));
}

AppLanguage AppPreferences::readLanguage() const
{
    const QVariant stored = m_settings.value(QString::fromUtf8(ShellSettings::language.name));
    // A missing value is an invalid QVariant, so it takes the default here; text that names no
    // known language takes it below.
    if (stored.typeId() != QMetaType::QString)
        return m_defaultLanguage;
    return appLanguageFromString(stored.toString()).value_or(m_defaultLanguage);
}

} // namespace tarnwick
