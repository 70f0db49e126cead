#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

namespace tarnwick::fakes {

// An event given by name and parameters.
class SimpleAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    SimpleAnalyticsEvent(QString name, AnalyticsParameters parameters = {})
        : m_name(std::move(name))
        , m_parameters(std::move(parameters))
    { }
    QString name() const override { return m_name; }
    AnalyticsParameters parameters() const override { return m_parameters; }

private:
    QString m_name;
    AnalyticsParameters m_parameters;
};

} // namespace tarnwick::fakes
