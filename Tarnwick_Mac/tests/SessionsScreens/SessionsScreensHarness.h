#pragma once

#include "Platform/testing/FakeNotificationCenter.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Sessions/EmergencyExitViewModel.h"
#include "Tarnwick_Mac/Sessions/EndSessionConfirmViewModel.h"
#include "Tarnwick_Mac/Sessions/SessionNotifier.h"
#include "Tarnwick_Mac/Sessions/SessionsViewModel.h"
#include "Tarnwick_Mac/Sessions/StartSessionViewModel.h"
#include "Tarnwick_Mac/Shell/AppPopup.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/testing/FakeAppGroupRepository.h"
#include "Tarnwick_Mac/tests/Sessions/SessionHarness.h"
#include "TestSupport/TestSupport.h"

#include <QTemporaryDir>
#include <memory>

namespace tarnwick::test {

inline AppGroup namedGroup(const QString& name, int minute = 0)
{
    AppGroup group = blockGroup(name);
    group.createdAt = at(8, minute);
    return group;
}

// The real session, app-group and navigation services over fakes of what lies below them, with the
// screens' view models built on them. The navigation and the screens get timers of their own, so that
// firing them never ticks the session.
struct ScreensHarness : SessionHarness
{
    QTemporaryDir dir;
    fakes::FakeAppGroupRepository groupStore;
    AppGroupService groups { groupStore, *hub, *clock };
    ManualTimerFactory uiTimers;
    TickSource ticks { *clock, uiTimers };
    ViewManager views { hub, uiTimers };
    std::shared_ptr<platform::testing::FakeNotificationCenter> center
        = std::make_shared<platform::testing::FakeNotificationCenter>();
    Settings settings { dir.filePath(QStringLiteral("settings.ini")) };
    SessionNotifier sessionNotifier { *center, settings, *clock };

    // Stores `list` and loads it (the built-in groups are added too).
    void setGroups(const QList<AppGroup>& list)
    {
        groupStore.groups = list;
        groups.load();
    }

    std::unique_ptr<StartSessionViewModel> startModel()
    {
        return std::make_unique<StartSessionViewModel>(*service, sessionNotifier, groups, views, uiTimers);
    }
    std::unique_ptr<SessionsViewModel> sessionsModel()
    {
        return std::make_unique<SessionsViewModel>(*service, views, ticks, nullptr, hub, [] {
            return UserCalendar { QTimeZone::utc(), Qt::Monday };
        });
    }

    // An ended session in the store, as the service will read it back at load.
    LockSession ended(const QDateTime& start, int seconds, LockSession::Outcome outcome, QString name = {})
    {
        LockSession session;
        session.id = QUuid::createUuid();
        session.groupId = QUuid::createUuid();
        session.groupName = name.isEmpty() ? QStringLiteral("Social") : name;
        session.startTime = start;
        session.endTime = start.addSecs(seconds);
        session.outcome = outcome;
        session.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
        session.historySynced = true;
        repository->sessions.append(session);
        return session;
    }

    QStringList screens() const
    {
        QStringList views;
        for (const auto& envelope : sink->envelopes()) {
            if (envelope.name == QLatin1String("screen_viewed"))
                views.append(envelope.parameters.value(QStringLiteral("screen")).text() + QLatin1Char('/')
                    + envelope.parameters.value(QStringLiteral("source")).text());
        }
        return views;
    }

    // The popup on screen once any transition has run (its first step is queued, then timed).
    std::optional<AppPopup::Kind> shownPopup()
    {
        processEvents();
        uiTimers.fireAll();
        processEvents();
        if (!views.currentPopup())
            return std::nullopt;
        return views.currentPopup()->kind();
    }
};

} // namespace tarnwick::test
