/*
 * Runs the session service over a store that is closed and reopened, and checks what a new program
 * finds there. A ProgramRun builds the service on the fixture's persistence and loads it at once,
 * so restoring happens in its constructor. restartAfter() tears a run down, closes the store,
 * moves the clock and builds the next run with empty fakes, so what the new service knows of an
 * old session comes from the store. The tests cover a session still running, one whose goal passed
 * during the downtime, and a running row that cannot be decoded.
 */
#include "RepositoryHarness.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionStoreRepository.h"
#include "TarnwickApp/testing/FakeSessionSeams.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

AppGroup socialGroup()
{
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = QStringLiteral("Social");
    group.blockType = AppGroupBlockingType::block;
    group.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    group.websites = { QStringLiteral("news.example") };
    group.blocksWebsites = true;
    return group;
}

AppGroup alwaysAllowed()
{
    AppGroup group = AppGroup::emptyPreset(storeAt(9, 0));
    group.apps = { { QStringLiteral("com.example.notes"), QStringLiteral("Notes") } };
    return group;
}

// One run of the program: the real session service over the real store, with the other seams faked.
struct ProgramRun
{
    // The service is built on the objects declared here, so it comes last among them: members are
    // destroyed in reverse order, and the service has to go before the things it uses.
    std::unique_ptr<SessionStoreRepository> repository;
    std::unique_ptr<fakes::FakeSessionEnforcing> blocking = std::make_unique<fakes::FakeSessionEnforcing>();
    std::unique_ptr<fakes::FakeSessionHistorySync> history
        = std::make_unique<fakes::FakeSessionHistorySync>();
    std::unique_ptr<fakes::FakeCompletionNotifier> notifier
        = std::make_unique<fakes::FakeCompletionNotifier>();
    std::unique_ptr<ManualTimerFactory> timers = std::make_unique<ManualTimerFactory>();
    std::unique_ptr<fakes::FakeEmergencyExits> exits = std::make_unique<fakes::FakeEmergencyExits>();
    std::unique_ptr<SessionService> service;

    ProgramRun(PersistenceService& persistence, AnalyticsHub* hub, const ManualClock& clock)
        : repository(std::make_unique<SessionStoreRepository>(persistence, *hub))
    {
        service = std::make_unique<SessionService>(
            *repository, *hub, *blocking, *history, *exits, *notifier, clock, *timers, [] {
                return UserCalendar { QTimeZone::utc(), Qt::Monday };
            });
        // Loading is part of the start, so a test can look at the restored state as soon as the
        // constructor returns.
        service->load();
    }

    bool tickerRunning() const
    {
        // A timer the service made and later stopped stays in the factory's list, so being listed
        // is not enough: it has to be active.
        for (auto* timer : timers->timers()) {
            if (timer->isActive())
                return true;
        }
        return false;
    }
};

class SessionRestartTest : public StoreTest
{
protected:
    // Built by a member initializer, which runs after the StoreTest constructor; persistence, hub
    // and clock must exist by then.
    std::unique_ptr<ProgramRun> program = std::make_unique<ProgramRun>(*persistence, hub, *clock);

    // Stops the program after `seconds` and starts it again on the same store.
    void restartAfter(double seconds)
    {
        // The run goes first, because its repository uses the persistence that close() takes away.
        // Events still queued are handled before the store closes, and the clock moves while no
        // program exists, as in real downtime.
        program.reset();
        processEvents();
        close();
        clock->advance(seconds);
        open();
        program = std::make_unique<ProgramRun>(*persistence, hub, *clock);
    }

    LockSession startSession(std::optional<int> goal)
    {
        program->service->start(socialGroup(), alwaysAllowed(), goal, false, std::nullopt);
        // Dereferenced without a check, so a start that leaves no active session must not reach
        // this point.
        return *program->service->activeSession();
    }
};

} // namespace

TEST_F(SessionRestartTest, RunningSessionIsAppliedAgainAfterARestart)
{
    struct Case
    {
        const char* what;
        std::optional<int> goal;
        double downtimeSeconds;
    };
    for (const Case& c : { Case { "timed, goal not reached", 60, 30 * 60 },
             Case { "without a goal, long after", std::nullopt, 5 * 3600 } }) {
        SCOPED_TRACE(c.what);
        LockSession started = startSession(c.goal);
        program->blocking->knock({ QStringLiteral("Chat"), QStringLiteral("com.example.chat") });
        // The knock reached the running service through the fake, so the session read back must
        // carry a count of 1.
        started.knocks = 1;

        restartAfter(c.downtimeSeconds);

        ASSERT_TRUE(program->service->activeSession());
        EXPECT_EQ(*program->service->activeSession(), started);
        // The fake is new in this run, so the list holds just what the load did: one apply and no
        // clear.
        EXPECT_EQ(program->blocking->calls, QStringList { QStringLiteral("apply:Social") });
        EXPECT_EQ(program->tickerRunning(), c.goal.has_value()) << "only a goal's end needs a timer";
        EXPECT_TRUE(program->notifier->scheduled.isEmpty())
            << "the pending notification was scheduled at the start";
        EXPECT_FALSE(program->service->loadingError());

        // Leave the store without a running session for the next case.
        if (c.goal) {
            // 30 minutes of downtime and these 31 make 61, one minute past the goal of 60, so the
            // next tick completes the session.
            clock->advance(31 * 60);
            program->timers->fireAll();
        } else {
            program->service->unlock();
        }
        EXPECT_FALSE(program->service->activeSession());
        EXPECT_FALSE(program->repository->fetchActive());
        // value(0) gives a default session when the list is empty, so a missing row fails on the
        // id below instead of crashing.
        const LockSession ended = program->repository->fetchRecent(1).value(0);
        EXPECT_EQ(ended.id, started.id);
        if (c.goal) {
            EXPECT_EQ(ended.endTime, started.goalEndTime()) << "completed at its goal end, not at the tick";
        }
    }
}

TEST_F(SessionRestartTest, OverdueSessionIsCompletedAtItsGoalEndWhenTheProgramStartsAgain)
{
    const LockSession started = startSession(60);

    // Three hours pass against a goal of 60 minutes, so the session is two hours overdue when the
    // load meets it.
    restartAfter(3 * 3600);

    EXPECT_FALSE(program->service->activeSession());
    EXPECT_FALSE(program->tickerRunning());
    // The overdue session is not applied first and then ended: the load asks for a clear and
    // nothing else.
    EXPECT_EQ(program->blocking->calls, QStringList { QStringLiteral("clear") });

    const auto stored = program->repository->findEntity(started.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->outcome, QStringLiteral("completed"));
    EXPECT_EQ(stored->endTime, *started.goalEndTime());
    EXPECT_FALSE(stored->isDiscarded);

    ASSERT_EQ(program->service->recentSessions().size(), 1);
    EXPECT_EQ(program->service->recentSessions().front().id, started.id);
    ASSERT_EQ(program->history->uploads.size(), 1);
    EXPECT_EQ(program->history->uploads.front().outcome, LockSession::Outcome::completed);
    EXPECT_TRUE(eventNames().contains(QStringLiteral("session_ended")));
    EXPECT_EQ(test::run(program->repository->fetchUnsynced()).size(), 1);
}

TEST_F(SessionRestartTest, DamagedRunningRowDoesNotStopTheLoad)
{
    const LockSession earlier = startSession(30);
    clock->advance(40 * 60);
    // 40 minutes have passed against a goal of 30, so this tick ends the session and leaves one
    // readable row.
    program->timers->fireAll();
    ASSERT_FALSE(program->service->activeSession());

    SessionStoreEntity damaged = SessionStoreRepository::toEntity(earlier);
    damaged.id = QUuid::createUuid();
    // With neither end nor outcome the copy counts as running, and its new id keeps it from
    // replacing the good row.
    damaged.endTime.reset();
    damaged.outcome.reset();
    damaged.startTime = clock->now();
    damaged.appsJSON = QByteArray("not json");
    putRow(damaged);

    restartAfter(60);

    EXPECT_FALSE(program->service->loadingError());
    EXPECT_FALSE(program->service->activeSession());
    // The one recent session is the good one that ended before the restart.
    EXPECT_EQ(program->service->recentSessions().size(), 1);
    EXPECT_EQ(reportedErrors(), QStringList { QStringLiteral("invalid_property_GroupApp_list") });
    EXPECT_EQ(program->repository->findEntity(*damaged.id), damaged);
}
