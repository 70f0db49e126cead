#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace tarnwick {

// A preference key with its default, declared in the table of the module that owns it.
template <typename T> struct SettingKey
{
    const char* name;
    T defaultValue;
};

// The user's preferences. The application uses the desktop's standard location; tests point it at a
// temporary file. Writes through this object announce the key they changed.
class Settings final : public QObject
{
    Q_OBJECT

public:
    explicit Settings(QObject* parent = nullptr); // the application's own preferences
    explicit Settings(const QString& filePath, QObject* parent = nullptr); // an INI file, for tests and tools
    ~Settings() override;

    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    void sync();

    template <typename T> T get(const SettingKey<T>& key) const
    {
        const QVariant v = value(QString::fromUtf8(key.name));
        if (!v.isValid() || !v.canConvert<T>())
            return key.defaultValue;
        return v.value<T>();
    }
    template <typename T> void set(const SettingKey<T>& key, const T& v)
    {
        setValue(QString::fromUtf8(key.name), QVariant::fromValue(v));
    }

Q_SIGNALS:
    // Emitted only when the stored value really changed (removal included).
    void valueChanged(const QString& key);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tarnwick
