/*
 * Declares one event type for eight onboarding and account moments. Each factory accepts the
 * arguments of its moment and stores them in members that several kinds share, so the class needs
 * few fields but a member has no meaning without the kind. The public side is read-only after
 * construction: kind(), name() and parameters() are const.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickAnalytics/AnalyticsNames.h"

#include <QString>
#include <optional>

namespace tarnwick {

// The first-run onboarding, sign-in, account creation and permission prompts.
class OnboardingAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    enum class Kind
    {
        started,
        stepCompleted,
        pathSelected,
        completed,
        dismissed,
        accountCreated,
        signedIn,
        permissionResult
    };

    static OnboardingAnalyticsEvent started(QString entry, std::optional<QString> preselectedDevice);
    static OnboardingAnalyticsEvent stepCompleted(
        OnboardingAnalyticsFlow flow, QString step, QString nextStep);
    static OnboardingAnalyticsEvent pathSelected(OnboardingAnalyticsPath path);
    static OnboardingAnalyticsEvent completed(
        QString path, std::optional<int> durationSeconds, std::optional<bool> didSetupAppGroup);
    static OnboardingAnalyticsEvent dismissed(
        OnboardingAnalyticsFlow flow, QString lastStep, std::optional<int> durationSeconds);
    static OnboardingAnalyticsEvent accountCreated(QString method, bool hadUsedEventMode);
    static OnboardingAnalyticsEvent signedIn(QString method);
    static OnboardingAnalyticsEvent permissionResult(
        AnalyticsPermission permission, AnalyticsPermissionResult result, QString source, bool isRetry);

    Kind kind() const { return m_kind; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

private:
    // Leaves the shared members at their defaults; each factory then fills those its kind reads.
    explicit OnboardingAnalyticsEvent(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    QString m_a; // entry / flow / path / method / permission
    QString m_b; // step / lastStep / source
    QString m_c; // nextStep
    std::optional<QString> m_optionalText;
    // Used by completed and dismissed; empty when the caller has no duration, which is not the
    // same as 0 seconds.
    std::optional<int> m_duration;
    std::optional<bool> m_optionalFlag;
    bool m_flag = false;
    // The initial value is a placeholder that parameters() does not read unless the kind is
    // permissionResult, whose factory overwrites it.
    AnalyticsPermissionResult m_result = AnalyticsPermissionResult::error;
};

} // namespace tarnwick
