/*
 * Keeps preferences in a QSettings store and reports changes by key. Both constructors open the
 * store first and then prepare its file, because the path comes from the store. Reads go straight
 * through, while writes and removals first look at what is stored, so a call that changes nothing
 * emits no signal.
 */
#include "TarnwickCore/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarnwick {

namespace {

// The preferences file is created closed to other users; QSettings keeps a file's rights when it
// rewrites it.
void makeSettingsFilePrivate(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return;
    QFile file(path);
    // An existing file is not opened here, since WriteOnly would empty it.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return;
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

Settings::Settings(QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>())
{
    makeSettingsFilePrivate(m_settings->fileName());
}

Settings::Settings(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    makeSettingsFilePrivate(m_settings->fileName());
}

Settings::~Settings() = default;

QVariant Settings::value(const QString& key, const QVariant& fallback) const
{
    return m_settings->value(key, fallback);
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    // The contains test matters for an invalid QVariant: an absent key also reads as one, so
    // comparing values alone would skip the write.
    if (m_settings->contains(key) && m_settings->value(key) == value)
        return;
    m_settings->setValue(key, value);
    Q_EMIT valueChanged(key);
}

void Settings::remove(const QString& key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    Q_EMIT valueChanged(key);
}

bool Settings::contains(const QString& key) const
{
    return m_settings->contains(key);
}

void Settings::sync()
{
    // Also picks up changes other processes made to the file; valueChanged is not emitted for
    // those.
    m_settings->sync();
}

} // namespace tarnwick
