/*
 * Models one configuration change as a value: a Kind plus the payload that belongs to it. Callers
 * outside the class start from a static factory, because the constructor taking a Kind is private.
 * The two detail structs carry the larger payloads for saved groups and saved schedules, while
 * toggles and setting changes need just a flag or a name with a value. Whoever receives the event
 * reads it through name() and parameters() of the base interface.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"

#include <QString>
#include <optional>

namespace tarnwick {

struct AppGroupAnalyticsDetails
{
    int appsCount = 0;
    // An absent count differs from 0, also in operator==: a group with no value here is unequal to
    // one that holds 0.
    std::optional<int> categoriesCount;
    int websitesCount = 0;
    QString appGroupKind;
    QString blockType;
    bool blocksWebsites = false;

    AnalyticsParameters countParameters() const;
    AnalyticsParameters fullParameters() const;
    bool operator==(const AppGroupAnalyticsDetails&) const = default;
};

struct ScheduleAnalyticsDetails
{
    int daysCount = 0;
    // The optional fields keep "not given" apart from a real 0, false or empty text, so a caller
    // should leave them unset rather than fill in a placeholder.
    std::optional<int> durationMinutes;
    std::optional<int> goalMinutes;
    std::optional<QString> appGroupKind;
    std::optional<bool> endsNextDay;
    std::optional<QString> itemCategory;
    std::optional<QString> activityCategory;

    AnalyticsParameters parameters() const;
    bool operator==(const ScheduleAnalyticsDetails&) const = default;
};

// What the user configures: app groups, schedules and settings.
class ConfigurationAnalyticsEvent final : public AnalyticsEventRepresentable
{
public:
    enum class Kind
    {
        appGroupSaved,
        alwaysAllowedSaved,
        keyScheduleSaved,
        keyScheduleToggled,
        habitScheduleSaved,
        habitScheduleToggled,
        settingChanged,
        appGroupDeleted,
        keyScheduleDeleted,
        habitScheduleDeleted,
    };

    static ConfigurationAnalyticsEvent appGroupSaved(AppGroupAnalyticsDetails details, bool isNew);
    static ConfigurationAnalyticsEvent alwaysAllowedSaved(AppGroupAnalyticsDetails details);
    static ConfigurationAnalyticsEvent keyScheduleSaved(ScheduleAnalyticsDetails details, bool isNew);
    static ConfigurationAnalyticsEvent keyScheduleToggled(bool isOn);
    static ConfigurationAnalyticsEvent habitScheduleSaved(ScheduleAnalyticsDetails details, bool isNew);
    static ConfigurationAnalyticsEvent habitScheduleToggled(bool isOn);
    static ConfigurationAnalyticsEvent settingChanged(QString setting, AnalyticsValue value);
    static ConfigurationAnalyticsEvent appGroupDeleted();
    static ConfigurationAnalyticsEvent keyScheduleDeleted();
    static ConfigurationAnalyticsEvent habitScheduleDeleted();

    Kind kind() const { return m_kind; }
    QString name() const override;
    AnalyticsParameters parameters() const override;

private:
    // Sets the kind alone; the payload members keep their defaults until a factory fills them.
    explicit ConfigurationAnalyticsEvent(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    AppGroupAnalyticsDetails m_group;
    ScheduleAnalyticsDetails m_schedule;
    // One member serves two meanings, so its value can be read correctly just together with
    // m_kind.
    bool m_flag = false; // isNew / isOn
    QString m_setting;
    AnalyticsValue m_value;
};

} // namespace tarnwick
