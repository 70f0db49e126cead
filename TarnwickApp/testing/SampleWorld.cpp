/*
 * Fills the fake stores with a test's records and brings the services up to date with them. Each
 * set call writes the store first and then loads the service, since the load reads what the store
 * holds at that moment.
 */
#include "TarnwickApp/testing/SampleWorld.h"

#include "TestSupport/TestSupport.h"

#include <QTimeZone>

namespace tarnwick::fakes {

QDateTime SampleWorld::fridayMorning()
{
    return QDateTime(QDate(2027, 1, 15), QTime(10, 0), QTimeZone::utc());
}

UserCalendar SampleWorld::calendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

SampleWorld::SampleWorld(QDateTime now, QObject* parent)
    : QObject(parent)
    , clock(std::move(now))
{ }

// QObject deletes remaining children in its own destructor, which runs after this class's members
// are gone. Each delete here takes the child off the list, which ends the loop.
SampleWorld::~SampleWorld()
{
    // What a test or a picture hangs on the world (view models, mostly) uses its services: it goes first.
    while (!children().isEmpty())
        delete children().constFirst();
}

void SampleWorld::setGroups(const QList<AppGroup>& groups)
{
    groupStore.groups = groups;
    appGroups.load();
}

void SampleWorld::setSchedules(const QList<SessionSchedule>& list)
{
    scheduleStore.schedules = list;
    schedules.load();
}

void SampleWorld::setLimits(const TimeLimitsState& state)
{
    limitStore.row = TimeLimitsStoreEntity { QUuid::createUuid(), state.toJson(), clock.now() };
    timeLimits.load();
}

void SampleWorld::setSessions(const QList<LockSession>& list)
{
    sessionStore.sessions = list;
    sessions.load();
}

std::optional<AppPopup> SampleWorld::shownPopup()
{
    test::processEvents();
    // The clock does not move, and timers made from the other two factories stay unfired.
    navigationTimers.fireAll();
    test::processEvents();
    test::processEvents();
    return viewManager.currentPopup();
}

} // namespace tarnwick::fakes
