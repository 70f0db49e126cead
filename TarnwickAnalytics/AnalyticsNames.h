/*
 * Defines the names analytics uses for traits, features, onboarding flows, onboarding paths and
 * permissions, each as its own type around a plain text. The shared template supplies storage,
 * comparison and hashing, and a distinct tag per family keeps the types from converting into one
 * another. The families are open: the static functions give the known names, and other texts can
 * be wrapped explicitly. Permission results are a closed enum instead, with conversions to and
 * from text.
 */
#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace tarnwick {

// Typed open names, so a trait name cannot be passed where a feature is expected.
template <typename Tag> struct AnalyticsName
{
    QString rawValue;

    AnalyticsName() = default;
    // Explicit, so a bare QString never turns into a name unnoticed.
    explicit AnalyticsName(QString raw)
        : rawValue(std::move(raw))
    { }
    bool operator==(const AnalyticsName&) const = default;
    // Hashes the text alone, in line with equality, so equal names land in the same QHash bucket.
    friend size_t qHash(const AnalyticsName& name, size_t seed = 0) { return qHash(name.rawValue, seed); }
};

// Declarations are enough, as the template uses its tag only to make each instantiation a separate
// type.
struct AnalyticsTraitTag;
struct AnalyticsFeatureTag;
struct OnboardingAnalyticsFlowTag;
struct OnboardingAnalyticsPathTag;
struct AnalyticsPermissionTag;

// The raw value is the key under which the hub keeps the trait and passes it to sinks.
struct AnalyticsTrait : AnalyticsName<AnalyticsTraitTag>
{
    using AnalyticsName::AnalyticsName;
    static AnalyticsTrait signedIn() { return AnalyticsTrait(QStringLiteral("signed_in")); }
    static AnalyticsTrait notificationsAuthorized()
    {
        return AnalyticsTrait(QStringLiteral("notifications_authorized"));
    }
    static AnalyticsTrait appLanguage() { return AnalyticsTrait(QStringLiteral("app_language")); }
};

// The raw value is also what the hub stores in its comma-separated list of used features, so
// changing one makes that feature count as first used again.
struct AnalyticsFeature : AnalyticsName<AnalyticsFeatureTag>
{
    using AnalyticsName::AnalyticsName;
    static AnalyticsFeature customAppGroup() { return AnalyticsFeature(QStringLiteral("custom_app_group")); }
    static AnalyticsFeature alwaysAllowedApps()
    {
        return AnalyticsFeature(QStringLiteral("always_allowed_apps"));
    }
    static AnalyticsFeature habitSchedule() { return AnalyticsFeature(QStringLiteral("habit_schedule")); }
    static AnalyticsFeature timedSession() { return AnalyticsFeature(QStringLiteral("timed_session")); }
};

struct OnboardingAnalyticsFlow : AnalyticsName<OnboardingAnalyticsFlowTag>
{
    using AnalyticsName::AnalyticsName;
    static OnboardingAnalyticsFlow main() { return OnboardingAnalyticsFlow(QStringLiteral("main")); }
    static OnboardingAnalyticsFlow auth() { return OnboardingAnalyticsFlow(QStringLiteral("auth")); }
};

struct OnboardingAnalyticsPath : AnalyticsName<OnboardingAnalyticsPathTag>
{
    using AnalyticsName::AnalyticsName;
    static OnboardingAnalyticsPath returningUser()
    {
        return OnboardingAnalyticsPath(QStringLiteral("returning_user"));
    }
    static OnboardingAnalyticsPath signIn() { return OnboardingAnalyticsPath(QStringLiteral("sign_in")); }
    static OnboardingAnalyticsPath guest() { return OnboardingAnalyticsPath(QStringLiteral("guest")); }
};

struct AnalyticsPermission : AnalyticsName<AnalyticsPermissionTag>
{
    using AnalyticsName::AnalyticsName;
    static AnalyticsPermission notifications()
    {
        return AnalyticsPermission(QStringLiteral("notifications"));
    }
};

// Only granted and denied settle the notifications trait in the hub; the other two leave it alone.
enum class AnalyticsPermissionResult
{
    granted,
    denied,
    skipped,
    error
};
QString toString(AnalyticsPermissionResult result);
// Exact raw values only.
std::optional<AnalyticsPermissionResult> analyticsPermissionResultFromString(const QString& raw);

} // namespace tarnwick
