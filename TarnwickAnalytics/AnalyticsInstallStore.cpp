/*
 * Maps install keys to preference keys and implements the two stores that hold their texts.
 * settingKey is the single source of the names, which toString exposes and
 * analyticsInstallKeyFromString searches. The settings-backed store and the in-memory one behave
 * alike towards callers: an absent value means no entry, and setting an absent value removes it.
 * Each locks its own mutex per call, so a read followed by a write is not atomic.
 */
#include "TarnwickAnalytics/AnalyticsInstallStore.h"

#include "TarnwickAnalytics/AnalyticsSettings.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickAnalytics/UserDefaultsAnalyticsStore.h"

#include <QVariant>

namespace tarnwick {
namespace {

const SettingKey<QString>& settingKey(AnalyticsInstallKey key)
{
    switch (key) {
    case AnalyticsInstallKey::optedOut:
        return analyticsSettings::optedOut;
    case AnalyticsInstallKey::installId:
        return analyticsSettings::anonymousId;
    case AnalyticsInstallKey::firstLaunchDate:
        return analyticsSettings::firstLaunchDate;
    case AnalyticsInstallKey::usedFeatures:
        return analyticsSettings::usedFeatures;
    case AnalyticsInstallKey::lastNotificationOpen:
        return analyticsSettings::lastNotificationOpen;
    }
    // Reached only by a value outside the enum; the switch has no default, which lets compilers
    // warn when a new key is not handled.
    return analyticsSettings::optedOut;
}

} // namespace

QString toString(AnalyticsInstallKey key)
{
    return QString::fromUtf8(settingKey(key).name);
}

// Exact, case-sensitive match against the preference names; anything else gives nothing.
std::optional<AnalyticsInstallKey> analyticsInstallKeyFromString(const QString& raw)
{
    for (const auto key : allAnalyticsInstallKeys()) {
        if (toString(key) == raw)
            return key;
    }
    return std::nullopt;
}

// A new key must be added here too, or analyticsInstallKeyFromString will not find it.
const std::vector<AnalyticsInstallKey>& allAnalyticsInstallKeys()
{
    static const std::vector<AnalyticsInstallKey> all { AnalyticsInstallKey::optedOut,
        AnalyticsInstallKey::installId, AnalyticsInstallKey::firstLaunchDate,
        AnalyticsInstallKey::usedFeatures, AnalyticsInstallKey::lastNotificationOpen };
    return all;
}

UserDefaultsAnalyticsStore::UserDefaultsAnalyticsStore(Settings& settings)
    : m_settings(settings)
{ }

std::optional<QString> UserDefaultsAnalyticsStore::value(AnalyticsInstallKey key) const
{
    std::lock_guard lock(m_mutex);
    const QVariant raw = m_settings.value(toString(key));
    if (!raw.isValid() || raw.isNull())
        return std::nullopt;
    // The opt-out may be held as a real boolean. True becomes the text "true", which the hub
    // compares with, and false becomes absent, the same as never having opted out.
    if (key == AnalyticsInstallKey::optedOut && raw.typeId() == QMetaType::Bool)
        return raw.toBool() ? std::optional<QString>(QStringLiteral("true")) : std::nullopt;
    // A value with no text form counts as absent.
    if (!raw.canConvert<QString>())
        return std::nullopt;
    return raw.toString();
}

void UserDefaultsAnalyticsStore::setValue(const std::optional<QString>& value, AnalyticsInstallKey key)
{
    std::lock_guard lock(m_mutex);
    if (value)
        m_settings.set(settingKey(key), *value);
    else
        m_settings.remove(toString(key));
}

std::optional<QString> InMemoryAnalyticsStore::value(AnalyticsInstallKey key) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

void InMemoryAnalyticsStore::setValue(const std::optional<QString>& value, AnalyticsInstallKey key)
{
    std::lock_guard lock(m_mutex);
    if (value)
        m_values.insert(key, *value);
    else
        m_values.remove(key);
}

} // namespace tarnwick
