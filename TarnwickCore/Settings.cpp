#include "TarnwickCore/Settings.h"

namespace tarnwick {

Settings::Settings()
    : m_settings(std::make_unique<QSettings>())
{
}

Settings::Settings(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

QVariant Settings::value(const QString& key, const QVariant& fallback) const
{
    return m_settings->value(key, fallback);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
}

void Settings::remove(const QString& key)
{
    m_settings->remove(key);
}

bool Settings::contains(const QString& key) const
{
    return m_settings->contains(key);
}

void Settings::sync()
{
    m_settings->sync();
}

} // namespace tarnwick
