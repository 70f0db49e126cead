#pragma once

#include "TarnwickAnalytics/AnalyticsContext.h"

namespace tarnwick::fakes {

// A machine with fixed facts.
class FixedAnalyticsSystemInfo final : public AnalyticsSystemInfo
{
public:
    std::optional<QString> version = QStringLiteral("1.4.0");
    std::optional<QString> build = QStringLiteral("212");
    QString os = QStringLiteral("6.1.0");
    std::optional<QString> model = QStringLiteral("ThinkPad X1");
    QString locale = QStringLiteral("en_US");
    std::optional<QString> region = QStringLiteral("US");
    QString timeZone = QStringLiteral("Europe/Berlin");

    std::optional<QString> appVersion() const override { return version; }
    std::optional<QString> appBuild() const override { return build; }
    QString osVersion() const override { return os; }
    std::optional<QString> deviceModel() const override { return model; }
    QString localeIdentifier() const override { return locale; }
    std::optional<QString> regionIdentifier() const override { return region; }
    QString timeZoneIdentifier() const override { return timeZone; }
};

} // namespace tarnwick::fakes
