#pragma once

#include "TarnwickAuth/AuthStateObserver.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace tarnwick {

class AccountState;
class AnalyticsHub;
class Clock;

namespace platform {
class ApplicationActivity;
}

// Reports the application's life to analytics: starts the hub at launch, sends the first launch and
// every opening, keeps the "signed_in" trait in step with the account, and tells the hub when the
// application leaves and re-enters the foreground. The third account observer. Main thread.
class AnalyticsLifecycleObserver final : public QObject, public AuthStateObserver
{
    Q_OBJECT

public:
    // Away longer than this (strictly), a return counts as an opening of its own.
    static constexpr qint64 reopenAfterSeconds = 1800;

    struct Collaborators
    {
        AnalyticsHub& analytics;
        AccountState& authService;
        platform::ApplicationActivity& activity;
        const Clock& clock;
    };

    // `preferredLanguages` gives the desktop's preferred languages, most preferred first; by default
    // the system locale's UI languages.
    explicit AnalyticsLifecycleObserver(Collaborators collaborators,
        std::function<QStringList()> preferredLanguages = {}, QObject* parent = nullptr);

    // Called once at launch, before any window exists.
    void start();

    const std::optional<QDateTime>& resignedActiveAt() const { return m_resignedActiveAt; }

    QCoro::Task<> didSignIn(QUuid userId) override;
    QCoro::Task<> didSignOut() override;

private:
    void handleResignedActive();
    void handleBecameActive();

    Collaborators m_services;
    std::function<QStringList()> m_preferredLanguages;
    std::optional<QDateTime> m_resignedActiveAt;
};

} // namespace tarnwick
