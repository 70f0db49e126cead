/*
 * Checks that a session store wrapped around another one remembers in the settings whether
 * anything is stored, and so spares reads that would find nothing. The fixture puts a counting
 * in-memory store inside the wrapper and keeps a plain pointer to it, through which the tests set
 * its contents and read its counter. Each test drives the wrapper's tasks to completion and
 * compares the number of inner reads.
 */
#include "BackendClient/RememberedSessionStore.h"

#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// A store in memory that counts how often it is reached and can refuse reads.
class CountingStore final : public SessionStore
{
public:
    QCoro::Task<std::optional<QByteArray>> load() override
    {
        // Counted before the refusal, so a failed read shows up in the total too.
        ++reads;
        if (failReads)
            throw SessionStoreError(QStringLiteral("no secret store"));
        std::optional<QByteArray> copy = bytes;
        co_return copy;
    }
    QCoro::Task<> save(QByteArray value) override
    {
        bytes = std::move(value);
        co_return;
    }
    QCoro::Task<> remove() override
    {
        bytes.reset();
        co_return;
    }

    std::optional<QByteArray> bytes;
    int reads = 0;
    bool failReads = false;
};

class RememberedSessionStoreTest : public test::TempDirTest
{
protected:
    // Members are initialised in this order, and `store` must stay last: `make` uses `settings`
    // and sets `inner`, whose own initialiser would otherwise reset it to null afterwards.
    Settings settings { path(QStringLiteral("prefs.ini")) };
    CountingStore* inner = nullptr;
    std::unique_ptr<RememberedSessionStore> store = make();

    std::unique_ptr<RememberedSessionStore> make()
    {
        auto counting = std::make_unique<CountingStore>();
        // The wrapper owns the store; this pointer is valid only until `store` is replaced or
        // destroyed.
        inner = counting.get();
        return std::make_unique<RememberedSessionStore>(std::move(counting), settings);
    }
};

} // namespace

TEST_F(RememberedSessionStoreTest, AStartWithNothingStoredReachesTheStoreOnlyTheFirstTime)
{
    EXPECT_EQ(run(store->load()), std::nullopt);
    EXPECT_EQ(inner->reads, 1);
    EXPECT_EQ(run(store->load()), std::nullopt);
    EXPECT_EQ(inner->reads, 1);

    run(store->save("tokens"));
    EXPECT_EQ(run(store->load()), QByteArray("tokens"));
    // Saving has to replace the record of an empty store, or the load above would have returned
    // nothing without this second read.
    EXPECT_EQ(inner->reads, 2);

    run(store->remove());
    EXPECT_EQ(run(store->load()), std::nullopt);
    EXPECT_EQ(inner->reads, 2);
}

TEST_F(RememberedSessionStoreTest, WithoutARecordTheStoreIsAskedAndItsAnswerRemembered)
{
    struct Case
    {
        const char* what;
        std::optional<QByteArray> stored;
        bool failFirstRead;
        // A stored session costs a read per load, since its bytes come from the inner store. An
        // empty one costs a single read, after which the record answers.
        int readsForTwoLoads;
    };
    const std::vector<Case> cases {
        { "a session left by an older version", QByteArray("tokens"), false, 2 },
        { "nothing stored", std::nullopt, false, 1 },
        { "a read that failed is tried again", QByteArray("tokens"), true, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings outlive each round, so the record left by the previous case is removed
        // before a new wrapper is made.
        settings.remove(QString::fromUtf8(sessionStoredKey.name));
        store = make();
        inner->bytes = c.stored;
        inner->failReads = c.failFirstRead;
        if (c.failFirstRead) {
            // The failure must not be recorded as "nothing stored": the next load has to read
            // again, which makes two.
            EXPECT_TRUE(failureOf(store->load()));
            inner->failReads = false;
        } else {
            EXPECT_EQ(run(store->load()), c.stored);
        }
        EXPECT_EQ(run(store->load()), c.stored);
        EXPECT_EQ(inner->reads, c.readsForTwoLoads);
    }
}
