#pragma once

#include "../Sessions/SessionHarness.h"
#include "../TimeLimits/TimeLimitTestSupport.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModelFactory.h"
#include "TarnwickApp/testing/SampleWorld.h"

#include <QCoreApplication>
#include <memory>

namespace tarnwick::test {

inline QStringList texts(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

inline GroupApp app(const char* id, const char* name)
{
    return { QString::fromUtf8(id), QString::fromUtf8(name) };
}

// The sample world on a Friday morning with `stored` groups loaded, and the area factory the app-group
// screens are built through.
struct AppGroupsWorld : fakes::SampleWorld
{
    std::unique_ptr<AppGroupsViewModelFactory> factory = std::make_unique<AppGroupsViewModelFactory>(
        appGroups, viewManager, installedApps, clock, [](const std::exception_ptr&) {});

    explicit AppGroupsWorld(QList<AppGroup> stored = {}) { setGroups(stored); }

    // Stores the schedules and limits, then loads both services.
    void install(const QList<SessionSchedule>& storedSchedules, const QList<TimeLimit>& storedLimits)
    {
        setSchedules(storedSchedules);
        setLimits(TimeLimitsState { storedLimits, {}, {} });
    }

    // The popup on screen once the event loop has run (popups close from it), by id; empty when none.
    QString popupId() const
    {
        QCoreApplication::processEvents();
        return viewManager.currentPopup() ? viewManager.currentPopup()->id() : QString();
    }
};

} // namespace tarnwick::test
