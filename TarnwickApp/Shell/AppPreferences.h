#pragma once

#include "TarnwickApp/Shell/AppearanceChoice.h"
#include "TarnwickCore/AppLanguage.h"

#include <QObject>

namespace tarnwick {

class Settings;

// The two preferences that shape every window, bound live to the settings: a write from anywhere
// (this object or a settings screen writing the same key) is announced here once. Main thread.
class AppPreferences final : public QObject
{
    Q_OBJECT

public:
    // `defaultLanguage` applies while no known language is stored; the program passes the desktop's
    // preference, worked out once at start.
    AppPreferences(Settings& settings, AppLanguage defaultLanguage, QObject* parent = nullptr);

    AppearanceChoice appearance() const { return m_appearance; }
    void setAppearance(AppearanceChoice choice);

    AppLanguage language() const { return m_language; }
    void setLanguage(AppLanguage language);

Q_SIGNALS:
    void appearanceChanged(tarnwick::AppearanceChoice choice);
    void languageChanged(tarnwick::AppLanguage language);

private:
    void reread(const QString& key);
    AppearanceChoice readAppearance() const;
    AppLanguage readLanguage() const;

    Settings& m_settings;
    const AppLanguage m_defaultLanguage;
    AppearanceChoice m_appearance;
    AppLanguage m_language;
};

} // namespace tarnwick
