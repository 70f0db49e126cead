#pragma once

#include "TarnwickAnalytics/AnalyticsSink.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <functional>
#include <memory>

namespace tarnwick {

// Writes what the hub hands it to the log at debug level, in the category "<subsystem>.Analytics".
// Keeps nothing, sends nothing, ignores flushes.
class ConsoleAnalyticsSink final : public AnalyticsSink
{
public:
    // `writer` replaces the log for tests; by default lines go to the category at debug level.
    explicit ConsoleAnalyticsSink(const QString& subsystem, std::function<void(const QString&)> writer = {});
    ~ConsoleAnalyticsSink() override;

    void track(const AnalyticsEnvelope& envelope) override;
    void setTrait(const QString& name, const std::optional<AnalyticsValue>& value) override;
    void setEnabled(bool enabled) override;
    QCoro::Task<> flush() override;
    void trackError(const AnalyticsErrorReport& report) override;

    // "key=value" pairs sorted by key, joined by one space.
    static QString render(const AnalyticsParameters& parameters);

private:
    void write(const QString& line) const;

    QByteArray m_categoryName;
    std::unique_ptr<QLoggingCategory> m_category;
    std::function<void(const QString&)> m_writer;
};

} // namespace tarnwick
