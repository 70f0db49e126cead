#pragma once

#include "TarnwickAnalytics/AnalyticsBackend.h"
#include "TarnwickCore/DetailedError.h"

#include <coroutine>
#include <deque>
#include <vector>

namespace tarnwick::fakes {

// A backend refusal that is not transient.
class FakeBackendRefusal final : public AppError
{
public:
    explicit FakeBackendRefusal(QString code = {})
        : m_code(std::move(code))
    { }
    const QString& code() const { return m_code; }
    QString typeName() const override { return QStringLiteral("FakeBackendRefusal"); }
    QString description() const override { return QStringLiteral("refused: ") + m_code; }

private:
    QString m_code;
};

// Stands in for the backend: records every call and answers with scripted outcomes. Calls can be
// held open until the test releases them, to see what happens while an upload is under way.
class FakeAnalyticsBackend final : public AnalyticsBackend
{
public:
    enum class Outcome
    {
        success,
        offline,
        rateLimited,
        refused
    };

    QCoro::Task<> uploadBatch(QList<AnalyticsEventRecord> records) override;
    QCoro::Task<> deleteInstallData(QString installId) override;
    bool isOfflineError(const std::exception_ptr& error) const override;

    // Outcomes for the next calls, in order; once used up every call succeeds (or follows `always`).
    std::deque<Outcome> uploadOutcomes;
    std::deque<Outcome> deleteOutcomes;
    std::optional<Outcome> alwaysUpload;
    std::optional<Outcome> alwaysDelete;
    bool holdCalls = false;

    // Every call in order: "upload:<n>" or "delete:<id>".
    QStringList calls;
    std::vector<QList<AnalyticsEventRecord>> uploads; // every batch given, accepted or not
    QStringList deletions; // every id given, accepted or not

    int heldCount() const { return int(m_held.size()); }
    // Lets every held call go on.
    void releaseAll();

private:
    struct HoldAwaiter
    {
        FakeAnalyticsBackend& backend;
        bool await_ready() const noexcept { return !backend.holdCalls; }
        void await_suspend(std::coroutine_handle<> h) { backend.m_held.push_back(h); }
        void await_resume() const noexcept { }
    };
    static void raise(Outcome outcome);

    std::vector<std::coroutine_handle<>> m_held;
};

} // namespace tarnwick::fakes
