/*
 * Builds the onboarding, account and permission events and converts them to names and parameters.
 * The factories pack different arguments into a few shared members, and parameters() unpacks them
 * under the key that fits the kind. A factory and its case in parameters() therefore form a pair:
 * changing which member one uses means changing the other. Both switches run on m_kind, which the
 * constructor sets first.
 */
#include "TarnwickAnalytics/OnboardingAnalyticsEvent.h"

namespace tarnwick {
OnboardingAnalyticsEvent OnboardingAnalyticsEvent::started(
    QString entry, std::optional<QString> preselectedDevice)
{
    OnboardingAnalyticsEvent event(Kind::started);
    event.m_a = std::move(entry);
    // Kept optional up to parameters(), so no preselected device stays distinct from an empty
    // name.
    event.m_optionalText = std::move(preselectedDevice);
    return event;
}

OnboardingAnalyticsEvent OnboardingAnalyticsEvent::stepCompleted(
    OnboardingAnalyticsFlow flow, QString step, QString nextStep)
{
    OnboardingAnalyticsEvent event(Kind::stepCompleted);
    // The flow is reduced to its raw text here, so parameters() handles it like any other string
    // in m_a.
    event.m_a = flow.rawValue;
    event.m_b = std::move(step);
    event.m_c = std::move(nextStep);
    return event;
}

OnboardingAnalyticsEvent OnboardingAnalyticsEvent::pathSelected(OnboardingAnalyticsPath path)
{
    OnboardingAnalyticsEvent event(Kind::pathSelected);
    event.m_a = path.rawValue;
    return event;
}

OnboardingAnalyticsEvent OnboardingAnalyticsEvent::completed(
    QString path, std::optional<int> durationSeconds, std::optional<bool> didSetupAppGroup)
{
    OnboardingAnalyticsEvent event(Kind::completed);
    event.m_a = std::move(path);
    event.m_duration = durationSeconds;
    // Three states matter: true, false and not known. Folding the last into false would report an
    // answer nobody gave.
    event.m_optionalFlag = didSetupAppGroup;
    return event;
}

OnboardingAnalyticsEvent OnboardingAnalyticsEvent::dismissed(
    OnboardingAnalyticsFlow flow, QString lastStep, std::optional<int> durationSeconds)
{
    OnboardingAnalyticsEvent event(Kind::dismissed);
    event.m_a = flow.rawValue;
    // Shares m_b with the step of stepCompleted, but parameters() files it under "last_step"
    // instead of "step".
    event.m_b = std::move(lastStep);
    event.m_duration = durationSeconds;
    return event;
}

OnboardingAnalyticsEvent OnboardingAnalyticsEvent::accountCreated(QString method, bool hadUsedEventMode)
{
    OnboardingAnalyticsEvent event(Kind::accountCreated);
    event.m_a = std::move(method);
    event.m_flag = hadUsedEventMode;
    return event;
}

OnboardingAnalyticsEvent OnboardingAnalyticsEvent::signedIn(QString method)
{
    OnboardingAnalyticsEvent event(Kind::signedIn);
    event.m_a = std::move(method);
    return event;
}

OnboardingAnalyticsEvent OnboardingAnalyticsEvent::permissionResult(
    AnalyticsPermission permission, AnalyticsPermissionResult result, QString source, bool isRetry)
{
    OnboardingAnalyticsEvent event(Kind::permissionResult);
    event.m_a = permission.rawValue;
    // Kept as the enum value and turned into text by toString() in parameters(), unlike the
    // permission, which is stored as its raw text at once.
    event.m_result = result;
    event.m_b = std::move(source);
    event.m_flag = isRetry;
    return event;
}

QString OnboardingAnalyticsEvent::name() const
{
    // There is no default case, so compilers that check enum switches can point out a kind that
    // was added without a name.
    switch (m_kind) {
    case Kind::started:
        return QStringLiteral("onboarding_started");
    case Kind::stepCompleted:
        return QStringLiteral("onboarding_step_completed");
    case Kind::pathSelected:
        return QStringLiteral("onboarding_path_selected");
    case Kind::completed:
        return QStringLiteral("onboarding_completed");
    case Kind::dismissed:
        return QStringLiteral("onboarding_dismissed");
    case Kind::accountCreated:
        return QStringLiteral("account_created");
    case Kind::signedIn:
        return QStringLiteral("signed_in");
    case Kind::permissionResult:
        return QStringLiteral("permission_result");
    }
    // Reached just when m_kind holds a value outside the listed kinds; the name is then empty.
    return {};
}

AnalyticsParameters OnboardingAnalyticsEvent::parameters() const
{
    switch (m_kind) {
    case Kind::started:
        // Kinds with optional fields go through compactAnalyticsParameters, and there even the
        // required text is wrapped explicitly in AnalyticsValue. Kinds whose fields are all
        // required return a plain list.
        return compactAnalyticsParameters({
            { QStringLiteral("entry"), AnalyticsValue(m_a) },
            { QStringLiteral("preselected_device"), optionalAnalyticsValue(m_optionalText) },
        });
    case Kind::stepCompleted:
        return { { QStringLiteral("flow"), m_a }, { QStringLiteral("step"), m_b },
            { QStringLiteral("next_step"), m_c } };
    case Kind::pathSelected:
        return { { QStringLiteral("path"), m_a } };
    // For example, completed("x", 90, std::nullopt) supplies path "x" and duration_seconds 90,
    // while did_setup_app_group arrives as an empty optional.
    case Kind::completed:
        return compactAnalyticsParameters({
            { QStringLiteral("path"), AnalyticsValue(m_a) },
            { QStringLiteral("duration_seconds"), optionalAnalyticsValue(m_duration) },
            { QStringLiteral("did_setup_app_group"), optionalAnalyticsValue(m_optionalFlag) },
        });
    case Kind::dismissed:
        return compactAnalyticsParameters({
            { QStringLiteral("flow"), AnalyticsValue(m_a) },
            { QStringLiteral("last_step"), AnalyticsValue(m_b) },
            { QStringLiteral("duration_seconds"), optionalAnalyticsValue(m_duration) },
        });
    // m_flag means a used event mode here and a retry in permissionResult, so the key must follow
    // the kind.
    case Kind::accountCreated:
        return { { QStringLiteral("method"), m_a }, { QStringLiteral("had_used_event_mode"), m_flag } };
    case Kind::signedIn:
        return { { QStringLiteral("method"), m_a } };
    case Kind::permissionResult:
        return {
            { QStringLiteral("permission"), m_a },
            { QStringLiteral("result"), toString(m_result) },
            { QStringLiteral("source"), m_b },
            { QStringLiteral("is_retry"), m_flag },
        };
    }
    // Same fallback as in name(): a value outside the listed kinds gives no parameters.
    return {};
}

} // namespace tarnwick
