#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>

namespace tarnwick {

// Carries a screen name of the application to the analytics hub.
class MacAnalyticsScreen final : public AnalyticsScreen
{
public:
    explicit MacAnalyticsScreen(QString name)
        : m_name(std::move(name))
    { }
    QString name() const override { return m_name; }

    bool operator==(const MacAnalyticsScreen& other) const { return m_name == other.m_name; }

private:
    QString m_name;
};

} // namespace tarnwick
