#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"

namespace tarnwick {
AnalyticsParameters AppGroupAnalyticsDetails::countParameters() const
{
    return compactAnalyticsParameters({
        { QStringLiteral("apps_count"), AnalyticsValue(appsCount) },
        { QStringLiteral("categories_count"), optionalAnalyticsValue(categoriesCount) },
        { QStringLiteral("websites_count"), AnalyticsValue(websitesCount) },
    });
}

AnalyticsParameters AppGroupAnalyticsDetails::fullParameters() const
{
    AnalyticsParameters result = countParameters();
    result.insert(QStringLiteral("app_group_kind"), appGroupKind);
    result.insert(QStringLiteral("block_type"), blockType);
    result.insert(QStringLiteral("blocks_websites"), blocksWebsites);
    return result;
}

AnalyticsParameters ScheduleAnalyticsDetails::parameters() const
{
    return compactAnalyticsParameters({
        { QStringLiteral("days_count"), AnalyticsValue(daysCount) },
        { QStringLiteral("duration_minutes"), optionalAnalyticsValue(durationMinutes) },
        { QStringLiteral("goal_minutes"), optionalAnalyticsValue(goalMinutes) },
        { QStringLiteral("app_group_kind"), optionalAnalyticsValue(appGroupKind) },
        { QStringLiteral("ends_next_day"), optionalAnalyticsValue(endsNextDay) },
        { QStringLiteral("item_category"), optionalAnalyticsValue(itemCategory) },
        { QStringLiteral("activity_category"), optionalAnalyticsValue(activityCategory) },
    });
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::appGroupSaved(
    AppGroupAnalyticsDetails details, bool isNew)
{
    ConfigurationAnalyticsEvent event(Kind::appGroupSaved);
    event.m_group = std::move(details);
    event.m_flag = isNew;
    return event;
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::alwaysAllowedSaved(AppGroupAnalyticsDetails details)
{
    ConfigurationAnalyticsEvent event(Kind::alwaysAllowedSaved);
    event.m_group = std::move(details);
    return event;
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::keyScheduleSaved(
    ScheduleAnalyticsDetails details, bool isNew)
{
    ConfigurationAnalyticsEvent event(Kind::keyScheduleSaved);
    event.m_schedule = std::move(details);
    event.m_flag = isNew;
    return event;
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::keyScheduleToggled(bool isOn)
{
    ConfigurationAnalyticsEvent event(Kind::keyScheduleToggled);
    event.m_flag = isOn;
    return event;
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::habitScheduleSaved(
    ScheduleAnalyticsDetails details, bool isNew)
{
    ConfigurationAnalyticsEvent event(Kind::habitScheduleSaved);
    event.m_schedule = std::move(details);
    event.m_flag = isNew;
    return event;
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::habitScheduleToggled(bool isOn)
{
    ConfigurationAnalyticsEvent event(Kind::habitScheduleToggled);
    event.m_flag = isOn;
    return event;
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::settingChanged(QString setting, AnalyticsValue value)
{
    ConfigurationAnalyticsEvent event(Kind::settingChanged);
    event.m_setting = std::move(setting);
    event.m_value = std::move(value);
    return event;
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::appGroupDeleted()
{
    return ConfigurationAnalyticsEvent(Kind::appGroupDeleted);
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::keyScheduleDeleted()
{
    return ConfigurationAnalyticsEvent(Kind::keyScheduleDeleted);
}

ConfigurationAnalyticsEvent ConfigurationAnalyticsEvent::habitScheduleDeleted()
{
    return ConfigurationAnalyticsEvent(Kind::habitScheduleDeleted);
}

QString ConfigurationAnalyticsEvent::name() const
{
    switch (m_kind) {
    case Kind::appGroupSaved:
        return QStringLiteral("app_group_saved");
    case Kind::alwaysAllowedSaved:
        return QStringLiteral("always_allowed_saved");
    case Kind::keyScheduleSaved:
        return m_flag ? QStringLiteral("key_schedule_created") : QStringLiteral("key_schedule_updated");
    case Kind::keyScheduleToggled:
        return QStringLiteral("key_schedule_toggled");
    case Kind::habitScheduleSaved:
        return m_flag ? QStringLiteral("habit_schedule_created") : QStringLiteral("habit_schedule_updated");
    case Kind::habitScheduleToggled:
        return QStringLiteral("habit_schedule_toggled");
    case Kind::settingChanged:
        return QStringLiteral("setting_changed");
    case Kind::appGroupDeleted:
        return QStringLiteral("app_group_deleted");
    case Kind::keyScheduleDeleted:
        return QStringLiteral("key_schedule_deleted");
    case Kind::habitScheduleDeleted:
        return QStringLiteral("habit_schedule_deleted");
    }
    return {};
}

AnalyticsParameters ConfigurationAnalyticsEvent::parameters() const
{
    switch (m_kind) {
    case Kind::appGroupSaved: {
        AnalyticsParameters result = m_group.fullParameters();
        result.insert(QStringLiteral("is_new"), m_flag);
        return result;
    }
    case Kind::alwaysAllowedSaved:
        return m_group.countParameters();
    case Kind::keyScheduleSaved:
    case Kind::habitScheduleSaved:
        return m_schedule.parameters();
    case Kind::keyScheduleToggled:
    case Kind::habitScheduleToggled:
        return { { QStringLiteral("is_on"), m_flag } };
    case Kind::settingChanged:
        return { { QStringLiteral("setting"), m_setting }, { QStringLiteral("value"), m_value } };
    case Kind::appGroupDeleted:
    case Kind::keyScheduleDeleted:
    case Kind::habitScheduleDeleted:
        return {};
    }
    return {};
}

} // namespace tarnwick
