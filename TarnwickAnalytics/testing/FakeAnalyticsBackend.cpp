#include "TarnwickAnalytics/testing/FakeAnalyticsBackend.h"

namespace tarnwick::fakes {

void FakeAnalyticsBackend::raise(Outcome outcome)
{
    switch (outcome) {
    case Outcome::success:
        return;
    case Outcome::offline:
        throw UrlLoadingError(UrlLoadingError::notConnectedToInternet);
    case Outcome::rateLimited:
        throw FakeBackendRefusal(QStringLiteral("analytics_rate_limited"));
    case Outcome::refused:
        throw FakeBackendRefusal(QStringLiteral("22P02"));
    }
}

QCoro::Task<> FakeAnalyticsBackend::uploadBatch(QList<AnalyticsEventRecord> records)
{
    calls.append(QStringLiteral("upload:%1").arg(records.size()));
    uploads.push_back(records);
    co_await HoldAwaiter { *this };
    Outcome outcome = alwaysUpload.value_or(Outcome::success);
    if (!uploadOutcomes.empty()) {
        outcome = uploadOutcomes.front();
        uploadOutcomes.pop_front();
    }
    raise(outcome);
}

QCoro::Task<> FakeAnalyticsBackend::deleteInstallData(QString installId)
{
    calls.append(QStringLiteral("delete:") + installId);
    deletions.append(installId);
    co_await HoldAwaiter { *this };
    Outcome outcome = alwaysDelete.value_or(Outcome::success);
    if (!deleteOutcomes.empty()) {
        outcome = deleteOutcomes.front();
        deleteOutcomes.pop_front();
    }
    raise(outcome);
}

bool FakeAnalyticsBackend::isOfflineError(const std::exception_ptr& error) const
{
    try {
        std::rethrow_exception(error);
    } catch (const UrlLoadingError&) {
        return true;
    } catch (const FakeBackendRefusal& refusal) {
        return refusal.code() == u"analytics_rate_limited";
    } catch (...) {
        return false;
    }
}

void FakeAnalyticsBackend::releaseAll()
{
    holdCalls = false;
    auto held = std::move(m_held);
    m_held.clear();
    for (auto h : held)
        h.resume();
}

} // namespace tarnwick::fakes
