#pragma once

#include "TarnwickApp/Sessions/EmergencyExitViewModel.h"
#include "TarnwickApp/Sessions/EndSessionConfirmViewModel.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Sessions/StartSessionViewModel.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickApp/tests/Sessions/SessionHarness.h"
#include "TestSupport/TestSupport.h"

#include <memory>

namespace tarnwick::test {

// The session screens stand on the sample world; navigation and the screens share its navigation
// timers, so firing them never ticks the session.
using fakes::SampleWorld;

inline AppGroup namedGroup(const QString& name, int minute = 0)
{
    AppGroup group = blockGroup(name);
    group.createdAt = at(8, minute);
    return group;
}

// Starts a session by hand on a fresh block group.
inline LockSession start(
    SampleWorld& world, std::optional<int> goal, bool strict = false, QString name = QStringLiteral("Social"))
{
    world.sessions.start(blockGroup(std::move(name)), exceptionsGroup(), goal, strict, std::nullopt);
    return *world.sessions.activeSession();
}

// Passes `seconds` and lets the ticker fire once.
inline void pass(SampleWorld& world, double seconds)
{
    world.clock.advance(seconds);
    world.timers.fireAll();
}

inline std::unique_ptr<StartSessionViewModel> startModel(SampleWorld& world)
{
    return std::make_unique<StartSessionViewModel>(
        world.sessions, world.sessionNotifier, world.appGroups, world.viewManager, world.navigationTimers);
}

inline std::unique_ptr<SessionsViewModel> sessionsModel(SampleWorld& world)
{
    return std::make_unique<SessionsViewModel>(
        world.sessions, world.viewManager, world.ticks, nullptr, &world.hub, SampleWorld::calendar);
}

// An ended session in the store, as the service will read it back at load.
inline LockSession ended(
    SampleWorld& world, const QDateTime& start, int seconds, LockSession::Outcome outcome, QString name = {})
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
    world.sessionStore.sessions.append(session);
    return session;
}

// The screens viewed, as "screen/source".
inline QStringList screens(const SampleWorld& world)
{
    QStringList views;
    for (const auto& envelope : world.sink.envelopes()) {
        if (envelope.name == QLatin1String("screen_viewed"))
            views.append(envelope.parameters.value(QStringLiteral("screen")).text() + QLatin1Char('/')
                + envelope.parameters.value(QStringLiteral("source")).text());
    }
    return views;
}

// The route of the popup on screen once any transition has run.
inline std::optional<QString> shownPopup(SampleWorld& world)
{
    const std::optional<AppPopup> popup = world.shownPopup();
    if (!popup)
        return std::nullopt;
    return popup->route();
}

} // namespace tarnwick::test
