#pragma once

#include "TarnwickAnalytics/AnalyticsContext.h"
#include "TarnwickAnalytics/AnalyticsEnvelope.h"
#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickAnalytics/AnalyticsInstallStore.h"
#include "TarnwickAnalytics/AnalyticsNames.h"
#include "TarnwickAnalytics/AnalyticsScreenViewSource.h"
#include "TarnwickAnalytics/AnalyticsSink.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tarnwick {

// What the hub reads from its surroundings; the two functions have working defaults.
struct AnalyticsHubEnvironment
{
    const Clock& clock;
    const AnalyticsSystemInfo& systemInfo;
    std::function<std::optional<QString>()> languageSetting; // the stored "language" choice; default: none
    std::function<AppLanguage()> currentLanguage; // default: the desktop's preference
};

struct RecentNotificationOpen
{
    QString type;
    int minutesAgo = 0;
    bool operator==(const RecentNotificationOpen&) const = default;
};

// The one analytics façade: stamps every event with identity and context, holds events until
// started, honours consent and fans everything out to its sinks in order. Every operation may be
// called from any thread except trackScreenView and trackAnalyticsError (main thread). Nothing throws.
class AnalyticsHub final : public QObject, public AnalyticsTracking
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)

public:
    AnalyticsHub(std::vector<std::reference_wrapper<AnalyticsSink>> sinks, AnalyticsInstallStore& store,
        AppPlatform platform, AnalyticsHubEnvironment environment, QObject* parent = nullptr);
    ~AnalyticsHub() override;

    bool isEnabled() const { return m_enabled.load(std::memory_order_acquire); }
    void setEnabled(bool enabled);

    void startAnalyticsHub();

    void track(const AnalyticsEventRepresentable& event) override;
    void trackScreenView(const AnalyticsScreen& screen, const std::optional<QString>& screenClass,
        const AnalyticsScreenViewSource& source);
    void trackFeatureUsed(const AnalyticsFeature& feature);
    void trackNotificationPermission(AnalyticsPermissionResult result, const QString& source);
    void trackAnalyticsError(const std::exception_ptr& error);
    void setTrait(const AnalyticsTrait& trait, const std::optional<AnalyticsValue>& value);

    bool registerFirstLaunch();
    std::optional<int> daysSinceInstall() const;

    void handleDidEnterBackground();
    void handleWillEnterForeground();

    void recordNotificationOpen(const QString& type);
    std::optional<RecentNotificationOpen> consumeRecentNotificationOpen();

    // The current app session (for reporters and tests).
    QUuid appSessionId() const;

Q_SIGNALS:
    void isEnabledChanged(bool enabled);

private:
    std::optional<AnalyticsEnvelope> makeEnvelopeLocked(
        const QString& name, const AnalyticsParameters& parameters, const AnalyticsContext& context);
    QString currentLanguageCode() const;
    void checkMainThread(const char* operation) const;
    QCoro::Task<> flushSinks();
    void applyConsent(bool enabled);

    const std::vector<std::reference_wrapper<AnalyticsSink>> m_sinks;
    AnalyticsInstallStore& m_store;
    const AppPlatform m_platform;
    AnalyticsHubEnvironment m_environment;

    std::atomic<bool> m_enabled;
    // Whole consent changes run one at a time, without holding a lock while they call out.
    std::mutex m_consentMutex;
    std::condition_variable m_consentIdle;
    std::optional<std::thread::id> m_consentChanger; // the thread applying a change
    std::optional<bool> m_requestedConsent; // asked for from inside that change

    mutable std::mutex m_mutex;
    bool m_hasStarted = false;
    std::vector<AnalyticsEnvelope> m_pendingEnvelopes;
    QMap<QString, AnalyticsValue> m_traits;
    QUuid m_appSessionId;
    std::optional<QDateTime> m_backgroundedAt;
    std::optional<QString> m_lastScreenName;
};

} // namespace tarnwick
