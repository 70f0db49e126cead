#pragma once

#include "TarnwickAnalytics/AnalyticsValue.h"
#include "TarnwickCore/AppLanguage.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

// The application and machine at the moment of an event.
struct AnalyticsContext
{
    QString platform;
    QString appVersion;
    QString appBuild;
    QString osVersion;
    std::optional<QString> deviceModel;
    QString appLanguage;
    QString locale;
    std::optional<QString> region;
    QString timezone;
    qint64 schemaVersion = 3;

    // The context as event parameters; absent fields give no key.
    AnalyticsParameters parameters() const;
    bool operator==(const AnalyticsContext&) const = default;
};

// Where the context's facts come from. Read afresh for every event.
class AnalyticsSystemInfo
{
public:
    virtual ~AnalyticsSystemInfo() = default;
    virtual std::optional<QString> appVersion() const = 0;
    virtual std::optional<QString> appBuild() const = 0;
    virtual QString osVersion() const = 0;
    virtual std::optional<QString> deviceModel() const = 0;
    virtual QString localeIdentifier() const = 0;
    virtual std::optional<QString> regionIdentifier() const = 0;
    virtual QString timeZoneIdentifier() const = 0;
};

// This machine: the application object's version (and its "applicationBuild" property), the
// operating system version, the DMI product name, and the system locale and time zone.
class HostAnalyticsSystemInfo final : public AnalyticsSystemInfo
{
public:
    explicit HostAnalyticsSystemInfo(
        QString productNamePath = QStringLiteral("/sys/class/dmi/id/product_name"));
    std::optional<QString> appVersion() const override;
    std::optional<QString> appBuild() const override;
    QString osVersion() const override;
    std::optional<QString> deviceModel() const override;
    QString localeIdentifier() const override;
    std::optional<QString> regionIdentifier() const override;
    QString timeZoneIdentifier() const override;

private:
    QString m_productNamePath;
};

// The hardware model from raw bytes: up to the first zero byte, UTF-8 with replacement, trimmed;
// empty gives nothing.
std::optional<QString> hardwareModelFromBytes(const QByteArray& bytes);

AnalyticsContext makeAnalyticsContext(
    AppPlatform platform, const QString& appLanguage, const AnalyticsSystemInfo& info);
AnalyticsContext makeAnalyticsContext(AppPlatform platform, const QString& appLanguage);

} // namespace tarnwick
