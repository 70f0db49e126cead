#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>

namespace tarnwick {

// Carries a screen name of the application to the analytics hub.
class AppAnalyticsScreen final : public AnalyticsScreen
{
public:
    explicit AppAnalyticsScreen(QString name)
        : m_name(std::move(name))
    { }
    QString name() const override { return m_name; }

    bool operator==(const AppAnalyticsScreen& other) const { return m_name == other.m_name; }

private:
    QString m_name;
};

} // namespace tarnwick
