#include "TarnwickAnalytics/AccountAnalyticsEvent.h"
#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"
#include "TarnwickAnalytics/ContentAnalyticsEvent.h"
#include "TarnwickAnalytics/OnboardingAnalyticsEvent.h"
#include "TarnwickAnalytics/RecoveryAnalyticsEvent.h"
#include "TarnwickAnalytics/SessionAnalyticsEvent.h"
#include "TarnwickAnalytics/StandardAnalyticsEvent.h"
#include "TarnwickCore/CoreErrors.h"

#include <QUuid>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace tarnwick;

namespace {

using EventPtr = std::shared_ptr<AnalyticsEventRepresentable>;
template <typename E> EventPtr make(E event)
{
    return std::make_shared<E>(std::move(event));
}

QStringList keys(const char* spaceSeparated)
{
    QStringList list = QString::fromUtf8(spaceSeparated).split(u' ', Qt::SkipEmptyParts);
    list.sort();
    return list;
}

const QUuid sessionId = QUuid::fromString(QStringLiteral("6f1c2a4e-1b2c-4d5e-8f90-0a1b2c3d4e5f"));

SessionAnalyticsDetails bareSession()
{
    SessionAnalyticsDetails d;
    d.sessionId = sessionId;
    d.sessionType = QStringLiteral("applock");
    d.lockMode = QStringLiteral("open_ended");
    d.contextType = QStringLiteral("custom");
    d.itemCategory = QStringLiteral("phone");
    return d;
}

SessionAnalyticsDetails fullSession()
{
    SessionAnalyticsDetails d = bareSession();
    d.lockMode = QStringLiteral("timed");
    d.goalMinutes = 25;
    d.activityCategory = QStringLiteral("reading");
    d.keyId = QUuid::createUuid();
    d.appGroupKind = QStringLiteral("custom");
    d.blockType = QStringLiteral("block");
    d.appsCount = 3;
    d.experienceId = QUuid::createUuid();
    return d;
}

struct Row
{
    const char* label;
    EventPtr event;
    const char* name;
    const char* keys;
};

} // namespace

TEST(AnalyticsEvents, EachEventHasItsExactNameAndKeySet)
{
    StandardAnalyticsEvent::setRegionSource([] { return std::optional<QString>(); });
    AppGroupAnalyticsDetails group { 2, std::nullopt, 0, QStringLiteral("custom"), QStringLiteral("allow"),
        true };
    AppGroupAnalyticsDetails groupWithCategories = group;
    groupWithCategories.categoriesCount = 4;
    ScheduleAnalyticsDetails fullSchedule { 5, 90, 60, QStringLiteral("essentials"), true,
        QStringLiteral("phone"), QStringLiteral("reading") };
    EmergencyExitAnalyticsDetails exitBare { QStringLiteral("offline"), QStringLiteral("unspecified"),
        std::nullopt, std::nullopt, QStringLiteral("time_limit"), 0, std::nullopt, {} };
    EmergencyExitAnalyticsDetails exitFull { QStringLiteral("authed"), QStringLiteral("unspecified"),
        QStringLiteral("yes"), 2, QStringLiteral("session"), 1, 12, { QStringLiteral("custom") } };
    SessionStartAnalyticsDetails fullStart { SessionStartSource::habitSchedule, 2, 4, true, 7, true, 1, 3,
        SessionStartAnalyticsDetails::RecentNotification { QStringLiteral("reminder"), 5 } };
    SessionEndAnalyticsDetails fullEnd { SessionEndReason::goalReached, 30, true, false, 25, 4 };

    const Row rows[] = {
        { "first launch bare", make(StandardAnalyticsEvent::firstLaunch(std::nullopt)), "app_first_launch",
            "" },
        { "first launch language", make(StandardAnalyticsEvent::firstLaunch(QStringLiteral("es-419"))),
            "app_first_launch", "preferred_language" },
        { "opened bare", make(StandardAnalyticsEvent::opened(true, std::nullopt)), "app_opened",
            "cold_start" },
        { "opened", make(StandardAnalyticsEvent::opened(false, 4)), "app_opened",
            "cold_start days_since_install" },
        { "screen viewed empty texts", make(StandardAnalyticsEvent::screenViewed({}, {}, {}, std::nullopt)),
            "screen_viewed", "screen screen_class source" },
        { "screen viewed from",
            make(StandardAnalyticsEvent::screenViewed(
                QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("navigation"), QStringLiteral("b"))),
            "screen_viewed", "screen screen_class source from_screen" },
        { "feature", make(StandardAnalyticsEvent::featureFirstUsed(QStringLiteral("calendar"), std::nullopt)),
            "feature_first_used", "feature" },
        { "error",
            make(StandardAnalyticsEvent::error(
                AnalyticsErrorReport::fromError(std::make_exception_ptr(NetworkError::offline())))),
            "app_error", "error_type error_id domain details user_message is_fatal" },
        { "opted out", make(StandardAnalyticsEvent::analyticsOptedOut()), "analytics_opted_out", "" },
        { "opted in", make(StandardAnalyticsEvent::analyticsOptedIn()), "analytics_opted_in", "" },

        { "session started bare", make(SessionAnalyticsEvent::started(bareSession(), {})), "session_started",
            "session_id session_type lock_mode context_type item_category was_nfc_initiated start_source "
            "is_first_session "
            "active_sessions_count" },
        { "session started full", make(SessionAnalyticsEvent::started(fullSession(), fullStart)),
            "session_started",
            "session_id session_type lock_mode goal_minutes context_type item_category activity_category "
            "key_id "
            "was_nfc_initiated app_group_kind block_type apps_count experience_id start_source "
            "categories_count "
            "websites_count blocks_websites key_use_count is_first_session active_sessions_count "
            "days_since_install "
            "notification_type minutes_since_notification_open" },
        { "session ended bare", make(SessionAnalyticsEvent::ended(bareSession(), {})), "session_ended",
            "session_id session_type lock_mode context_type item_category was_nfc_initiated end_reason "
            "duration_minutes "
            "did_hit_goal was_discarded" },
        { "session ended full", make(SessionAnalyticsEvent::ended(fullSession(), fullEnd)), "session_ended",
            "session_id session_type lock_mode goal_minutes context_type item_category activity_category "
            "key_id "
            "was_nfc_initiated app_group_kind block_type apps_count experience_id end_reason "
            "duration_minutes did_hit_goal "
            "was_discarded goal_progress_ratio knock_count" },

        { "group saved", make(ConfigurationAnalyticsEvent::appGroupSaved(group, false)), "app_group_saved",
            "apps_count websites_count app_group_kind block_type blocks_websites is_new" },
        { "always allowed", make(ConfigurationAnalyticsEvent::alwaysAllowedSaved(groupWithCategories)),
            "always_allowed_saved", "apps_count categories_count websites_count" },
        { "key schedule new", make(ConfigurationAnalyticsEvent::keyScheduleSaved({ 2 }, true)),
            "key_schedule_created", "days_count" },
        { "key schedule updated", make(ConfigurationAnalyticsEvent::keyScheduleSaved({ 2 }, false)),
            "key_schedule_updated", "days_count" },
        { "key toggled", make(ConfigurationAnalyticsEvent::keyScheduleToggled(true)), "key_schedule_toggled",
            "is_on" },
        { "habit schedule new", make(ConfigurationAnalyticsEvent::habitScheduleSaved(fullSchedule, true)),
            "habit_schedule_created",
            "days_count duration_minutes goal_minutes app_group_kind ends_next_day item_category "
            "activity_category" },
        { "habit schedule updated", make(ConfigurationAnalyticsEvent::habitScheduleSaved({ 0 }, false)),
            "habit_schedule_updated", "days_count" },
        { "habit toggled", make(ConfigurationAnalyticsEvent::habitScheduleToggled(false)),
            "habit_schedule_toggled", "is_on" },
        { "setting", make(ConfigurationAnalyticsEvent::settingChanged(QStringLiteral("open_at_login"), true)),
            "setting_changed", "setting value" },
        { "group deleted", make(ConfigurationAnalyticsEvent::appGroupDeleted()), "app_group_deleted", "" },
        { "key deleted", make(ConfigurationAnalyticsEvent::keyScheduleDeleted()), "key_schedule_deleted",
            "" },
        { "habit deleted", make(ConfigurationAnalyticsEvent::habitScheduleDeleted()),
            "habit_schedule_deleted", "" },

        { "content opened bare",
            make(ContentAnalyticsEvent::opened(QStringLiteral("web_article"), std::nullopt, std::nullopt)),
            "content_opened", "content_type" },
        { "content opened",
            make(ContentAnalyticsEvent::opened(
                QStringLiteral("web_article"), QStringLiteral("slug"), QStringLiteral("tips"))),
            "content_opened", "content_type content_id category" },
        { "category", make(ContentAnalyticsEvent::categorySelected(QStringLiteral("news"))),
            "content_category_selected", "category" },

        { "onboarding started",
            make(OnboardingAnalyticsEvent::started(QStringLiteral("mac_first_launch"), std::nullopt)),
            "onboarding_started", "entry" },
        { "onboarding started device",
            make(OnboardingAnalyticsEvent::started(QStringLiteral("x"), QStringLiteral("key"))),
            "onboarding_started", "entry preselected_device" },
        { "step",
            make(OnboardingAnalyticsEvent::stepCompleted(
                OnboardingAnalyticsFlow::main(), QStringLiteral("a"), QStringLiteral("b"))),
            "onboarding_step_completed", "flow step next_step" },
        { "path", make(OnboardingAnalyticsEvent::pathSelected(OnboardingAnalyticsPath::signIn())),
            "onboarding_path_selected", "path" },
        { "completed bare",
            make(OnboardingAnalyticsEvent::completed(QStringLiteral("guest"), std::nullopt, std::nullopt)),
            "onboarding_completed", "path" },
        { "completed", make(OnboardingAnalyticsEvent::completed(QStringLiteral("guest"), 80, false)),
            "onboarding_completed", "path duration_seconds did_setup_app_group" },
        { "dismissed",
            make(
                OnboardingAnalyticsEvent::dismissed(OnboardingAnalyticsFlow::auth(), QStringLiteral("x"), 3)),
            "onboarding_dismissed", "flow last_step duration_seconds" },
        { "account", make(OnboardingAnalyticsEvent::accountCreated(QStringLiteral("apple"), false)),
            "account_created", "method had_used_event_mode" },
        { "signed in", make(OnboardingAnalyticsEvent::signedIn(QStringLiteral("email"))), "signed_in",
            "method" },
        { "permission",
            make(OnboardingAnalyticsEvent::permissionResult(AnalyticsPermission(QStringLiteral("calendar")),
                AnalyticsPermissionResult::skipped, QStringLiteral("calendar"), false)),
            "permission_result", "permission result source is_retry" },

        { "exit opened bare",
            make(RecoveryAnalyticsEvent::emergencyExitOpened(QStringLiteral("session"), std::nullopt)),
            "emergency_exit_opened", "source" },
        { "exit opened", make(RecoveryAnalyticsEvent::emergencyExitOpened(QStringLiteral("session"), 2)),
            "emergency_exit_opened", "source uses_remaining" },
        { "exit used bare", make(RecoveryAnalyticsEvent::emergencyModeUsed(exitBare)), "emergency_mode_used",
            "context reason source had_active_lock active_session_count" },
        { "exit used full", make(RecoveryAnalyticsEvent::emergencyModeUsed(exitFull)), "emergency_mode_used",
            "context reason answer uses_remaining source had_active_lock active_session_count "
            "minutes_since_session_start "
            "app_group_kinds" },
        { "revoked", make(RecoveryAnalyticsEvent::screenTimeRevoked(true, 3, 9)), "screen_time_revoked",
            "had_active_session hours_since_last_session_end days_since_install" },
        { "restored", make(RecoveryAnalyticsEvent::screenTimeRestored()), "screen_time_restored", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.event->name(), QString::fromUtf8(row.name));
        QStringList actual = row.event->parameters().keys();
        actual.sort();
        EXPECT_EQ(actual, keys(row.keys));
    }
    StandardAnalyticsEvent::setRegionSource({});
}

TEST(AnalyticsEvents, ValuesKeepTheirKinds)
{
    StandardAnalyticsEvent::setRegionSource([] { return std::optional<QString>(QStringLiteral("MX")); });
    EXPECT_EQ(StandardAnalyticsEvent::firstLaunch(std::nullopt).parameters(),
        (AnalyticsParameters { { QStringLiteral("device_region"), AnalyticsValue("MX") } }));
    StandardAnalyticsEvent::setRegionSource({});

    EXPECT_EQ(ConfigurationAnalyticsEvent::settingChanged(QStringLiteral("s"), 5)
                  .parameters()
                  .value(QStringLiteral("value")),
        AnalyticsValue(5));
    EXPECT_EQ(ConfigurationAnalyticsEvent::settingChanged(QStringLiteral("s"), "on")
                  .parameters()
                  .value(QStringLiteral("value")),
        AnalyticsValue("on"));

    const auto start = SessionAnalyticsEvent::started(bareSession(), {}).parameters();
    EXPECT_EQ(start.value(QStringLiteral("start_source")), AnalyticsValue("unknown"));
    EXPECT_EQ(start.value(QStringLiteral("was_nfc_initiated")), AnalyticsValue(false));
    EXPECT_EQ(
        start.value(QStringLiteral("session_id")), AnalyticsValue("6F1C2A4E-1B2C-4D5E-8F90-0A1B2C3D4E5F"));
    EXPECT_EQ(start.value(QStringLiteral("active_sessions_count")), AnalyticsValue(1));
    EXPECT_EQ(start.value(QStringLiteral("session_id")),
        SessionAnalyticsEvent::ended(bareSession(), {}).parameters().value(QStringLiteral("session_id")));

    const auto permission = OnboardingAnalyticsEvent::permissionResult(
        AnalyticsPermission::notifications(), AnalyticsPermissionResult::skipped, QStringLiteral("x"), false)
                                .parameters();
    EXPECT_EQ(permission.value(QStringLiteral("result")), AnalyticsValue("skipped"));
    EXPECT_EQ(permission.value(QStringLiteral("is_retry")), AnalyticsValue(false));
}

TEST(AnalyticsEvents, GoalProgressRatio)
{
    struct Case
    {
        int duration;
        std::optional<int> goal;
        std::optional<double> ratio;
    };
    const Case cases[] = { { 30, 25, 1.0 }, { 10, 40, 0.25 }, { 0, 25, 0.0 }, { 5, 0, std::nullopt },
        { 5, std::nullopt, std::nullopt } };
    for (const auto& c : cases) {
        SessionEndAnalyticsDetails end;
        end.durationMinutes = c.duration;
        end.goalMinutes = c.goal;
        const auto parameters = end.parameters();
        if (c.ratio)
            EXPECT_EQ(parameters.value(QStringLiteral("goal_progress_ratio")), AnalyticsValue(*c.ratio));
        else
            EXPECT_FALSE(parameters.contains(QStringLiteral("goal_progress_ratio")));
    }
}

TEST(AnalyticsEvents, EmergencyExitKindsAreDistinctSortedAndJoined)
{
    EmergencyExitAnalyticsDetails details;
    details.appGroupKinds
        = { QStringLiteral("essentials"), QStringLiteral("custom"), QStringLiteral("custom") };
    EXPECT_EQ(
        details.parameters().value(QStringLiteral("app_group_kinds")), AnalyticsValue("custom,essentials"));
    EXPECT_EQ(details.parameters().value(QStringLiteral("had_active_lock")), AnalyticsValue(false));
    details.activeSessionCount = 1;
    EXPECT_EQ(details.parameters().value(QStringLiteral("had_active_lock")), AnalyticsValue(true));
}

TEST(AnalyticsEvents, RawTextsParseExactly)
{
    EXPECT_EQ(sessionEndReasonFromString(QStringLiteral("app_updated")), SessionEndReason::appUpdated);
    EXPECT_FALSE(sessionEndReasonFromString(QStringLiteral("App_Updated")));
    EXPECT_FALSE(sessionEndReasonFromString(QStringLiteral("app updated")));
    EXPECT_EQ(sessionStartSourceFromString(QStringLiteral("on_screen_key")), SessionStartSource::onScreenKey);
    EXPECT_EQ(toString(SessionStartSource::eventKey), u"event_key");
    EXPECT_EQ(toString(SessionEndReason::screenTimeRevoked), u"screen_time_revoked");
}

TEST(AnalyticsErrorReport, CarriesTheDetailedErrorsOwnFactsOrTheWrappers)
{
    const auto network = AnalyticsErrorReport::fromError(std::make_exception_ptr(NetworkError::offline()));
    EXPECT_EQ(network.domain, QStringLiteral("Network"));
    EXPECT_EQ(network.parameters.value(QStringLiteral("error_type")), AnalyticsValue("NetworkError"));
    EXPECT_EQ(
        network.parameters.value(QStringLiteral("error_id")), AnalyticsValue(NetworkError::offline().id()));
    EXPECT_EQ(network.parameters.value(QStringLiteral("is_fatal")), AnalyticsValue(false));

    const auto other = AnalyticsErrorReport::fromError(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(other.domain, QStringLiteral("Unexpected"));
    EXPECT_EQ(other.parameters.value(QStringLiteral("error_type")), AnalyticsValue("UnexpectedError"));
    EXPECT_EQ(other.parameters.size(), 6);
}

TEST(AnalyticsEvents, AccountEventsCarryAtMostTheirOneParameter)
{
    EXPECT_EQ(AccountAnalyticsEvent::signedOut().name(), QStringLiteral("signed_out"));
    EXPECT_TRUE(AccountAnalyticsEvent::signedOut().parameters().isEmpty());
    EXPECT_EQ(
        AccountAnalyticsEvent::deletionRequested().name(), QStringLiteral("account_deletion_requested"));
    EXPECT_EQ(AccountAnalyticsEvent::walletLinked().name(), QStringLiteral("wallet_linked"));
    const auto linked = AccountAnalyticsEvent::appleAccountLinked(false);
    EXPECT_EQ(linked.name(), QStringLiteral("apple_account_linked"));
    EXPECT_EQ(linked.parameters(),
        (AnalyticsParameters { { QStringLiteral("is_linked"), AnalyticsValue::boolean(false) } }));
    EXPECT_EQ(AccountAnalyticsEvent::walletLinkFailed(QStringLiteral("token-expired")).parameters(),
        (AnalyticsParameters {
            { QStringLiteral("reason"), AnalyticsValue::string(QStringLiteral("token-expired")) } }));
    EXPECT_EQ(AccountAnalyticsEvent::profileUpdated(QStringLiteral("avatar")).name(),
        QStringLiteral("profile_updated"));
}

TEST(AnalyticsErrorReport, DetailsLeaveWithoutAddressesOrTokens)
{
    const QString jwt = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjMifQ.c2lnbmF0dXJl");
    const QString scrubbed
        = scrubbedForAnalytics(QStringLiteral("user a.b+c@mail.example.org failed: Bearer ") + jwt
            + QStringLiteral(" refresh_token=v5SbIZ1kPt7y&x=1 ") + jwt);
    EXPECT_FALSE(scrubbed.contains(QStringLiteral("example.org")));
    EXPECT_FALSE(scrubbed.contains(QStringLiteral("eyJ")));
    EXPECT_FALSE(scrubbed.contains(QStringLiteral("v5SbIZ1kPt7y")));
    EXPECT_TRUE(scrubbed.contains(QStringLiteral("x=1")));
    EXPECT_EQ(scrubbedForAnalytics(
                  QStringLiteral("Account mismatch. Existing: FF1C64D3-31B1-47A9-9A5A-AE5012A54159")),
        QStringLiteral("Account mismatch. Existing: FF1C64D3-31B1-47A9-9A5A-AE5012A54159"));
}
