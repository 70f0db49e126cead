/*
 * Checks that work started for one account cannot deliver its result once the account has changed
 * or the owning service is gone. A ticket is taken from the service's epoch when a request starts.
 * A closed gate then holds the request while the test advances the epoch or destroys the service,
 * and opening the gate lets the answer arrive late. Such an answer must end as a cancellation
 * error, while a real failure passes through unchanged. The last test calls settleLoad directly
 * with recording callbacks to pin their order.
 */
#include "TarnwickSocial/AccountEpoch.h"

#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace tarnwick;
using namespace tarnwick::testing;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// The smallest service that follows an account: one cached text.
class TextService : public QObject
{
public:
    AccountEpoch account { *this };
    std::optional<QString> cached;
    QStringList stored;
};

// The text is taken by value so that it lives in the coroutine across the wait. The gate is a
// reference and has to outlive the task.
QCoro::Task<QString> answerOnOpen(CallGate& gate, QString text)
{
    co_await gate.pass();
    co_return text;
}

QCoro::Task<QString> failOnOpen(CallGate& gate)
{
    co_await gate.pass();
    throw std::runtime_error("offline");
}

QCoro::Task<QString> cachedText(TextService& service, CallGate& gate, QString answer)
{
    // The ticket is taken here, before any answer exists, so a later advance() makes it stale. The
    // second callback logs each text it keeps, which lets a test count how often an answer was
    // stored.
    return cachedOrFetched(
        service.cached, service.account.ticket(), [&gate, answer] { return answerOnOpen(gate, answer); },
        [&service](const QString& text) {
            service.cached = text;
            service.stored << text;
        });
}

struct AccountEpochTest : ::testing::Test
{
    CallGate gate;
    std::unique_ptr<TextService> service = std::make_unique<TextService>();
};

} // namespace

TEST_F(AccountEpochTest, AnAnswerThatArrivesAfterTheAccountChangedIsDroppedAndNotCached)
{
    gate.closed = true;
    auto late = cachedText(*service, gate, QStringLiteral("old"));
    service->account.advance();
    gate.open();
    EXPECT_TRUE(isCancellationError(failureOf(std::move(late))));
    EXPECT_TRUE(service->stored.isEmpty());

    // Asked again for the new account: fetched and kept once, then read from the cache.
    EXPECT_EQ(run(cachedText(*service, gate, QStringLiteral("new"))), u"new");
    // The cache already holds "new", so "other" is neither returned nor stored.
    EXPECT_EQ(run(cachedText(*service, gate, QStringLiteral("other"))), u"new");
    EXPECT_EQ(service->stored, QStringList { QStringLiteral("new") });
}

TEST_F(AccountEpochTest, AnAnswerForAServiceThatIsGoneIsDropped)
{
    gate.closed = true;
    auto late = forAccount(service->account.ticket(), answerOnOpen(gate, QStringLiteral("x")));
    // Held outside the service so that it can still be asked after the owner is destroyed.
    const AccountTicket ticket = service->account.ticket();
    service.reset();
    EXPECT_FALSE(ticket.ownerAlive());
    EXPECT_FALSE(ticket.isCurrent());
    gate.open();
    EXPECT_TRUE(isCancellationError(failureOf(std::move(late))));
}

TEST_F(AccountEpochTest, AFailedRequestComesThroughAsItIs)
{
    gate.closed = true;
    auto failed = forAccount(service->account.ticket(), failOnOpen(gate));
    gate.open();
    const auto error = failureOf(std::move(failed));
    EXPECT_FALSE(isCancellationError(error));
    EXPECT_EQ(describeError(error), u"offline");
}

TEST_F(AccountEpochTest, SettlingALoadLowersTheFlagOnlyForALiveService)
{
    QStringList steps;
    const auto lower = [&steps] { steps << QStringLiteral("lower"); };
    const auto keep = [&steps](const std::exception_ptr&) { steps << QStringLiteral("keep"); };
    // Runs settleLoad once and returns one list with the callbacks in order, followed by how the
    // call ended.
    const auto settled = [&](const AccountTicket& ticket, const std::exception_ptr& failure) {
        steps.clear();
        try {
            settleLoad(ticket, failure, lower, keep);
        } catch (const CancellationError&) {
            steps << QStringLiteral("cancelled");
        } catch (...) {
            steps << QStringLiteral("failed");
        }
        return steps;
    };
    const auto failure = std::make_exception_ptr(std::runtime_error("offline"));

    // Without a failure neither callback runs and nothing is thrown.
    EXPECT_EQ(settled(service->account.ticket(), nullptr), QStringList());
    // For the current account the error is kept first, then the flag is lowered, then the failure
    // is thrown on.
    EXPECT_EQ(settled(service->account.ticket(), failure),
        (QStringList { QStringLiteral("keep"), QStringLiteral("lower"), QStringLiteral("failed") }));
    const AccountTicket previous = service->account.ticket();
    service->account.advance();
    // The account has changed but the service lives: the flag still has to come down, yet the old
    // account's error is not kept.
    EXPECT_EQ(
        settled(previous, failure), (QStringList { QStringLiteral("lower"), QStringLiteral("cancelled") }));
    service.reset();
    // With the service destroyed neither callback may run, since in real use both would reach into
    // it.
    EXPECT_EQ(settled(previous, failure), QStringList { QStringLiteral("cancelled") });
}
