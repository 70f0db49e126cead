/*
 * Checks the articles view model without any widgets: when it loads, what it keeps after a
 * failure, how it reacts to the network and how it derives categories and the filtered list. Each
 * test sets the fake repository's lists and its failure or hold flags, runs a load, and reads
 * model.state() and the repository's call counts. Loads are asynchronous, so results are read only
 * after the event loop has run, which the fixture's load() does. Two tests instead keep a load
 * open at a gate in the repository to look at the time in between.
 */
#include "TarnwickApp/Articles/ArticlesViewModel.h"

#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The number n marks the id, slug, title and image address, and is the day in December, so it must
// lie within 1 to 31. The reading time is the same for all.
WebArticleMetadata article(int n, ArticleCategory category)
{
    WebArticleMetadata a;
    a.id = QUuid(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    a.slug = QStringLiteral("article-%1").arg(n);
    a.title = QStringLiteral("Article %1").arg(n);
    a.date = QDateTime(QDate(2026, 12, n), QTime(9, 0), Qt::UTC);
    a.category = category;
    a.readTimeMinutes = 4;
    a.imgUrl = QStringLiteral("https://example.com/%1.png").arg(n);
    return a;
}

// A network monitor whose changes the test sends.
class SwitchedNetwork final : public NetworkMonitor
{
public:
    bool isConnected() const override { return connected; }
    void start() override { }
    // The flag is stored before the signal goes out, so a receiver that asks isConnected() gets
    // the new value. The signal is sent even when the value is unchanged, which a test below uses.
    void set(bool value)
    {
        connected = value;
        Q_EMIT connectivityChanged(value);
    }
    bool connected = true;
};

class ArticlesViewModelTest : public ::testing::Test
{
protected:
    ArticlesViewModelTest()
    {
        repository.featured = { article(1, ArticleCategory::Kind::news) };
        repository.latest = { article(2, ArticleCategory::Kind::tips),
            article(3, ArticleCategory::Kind::science), article(4, ArticleCategory::Kind::tips) };
    }

    // The task is held until the events have run. With no hold flag set the load is over on
    // return, whether it succeeded or failed, so tests can read the state at once.
    void load(bool force)
    {
        auto task = model.load(force);
        test::processEvents();
    }

    fakes::FakeExploreRepository repository;
    SwitchedNetwork network;
    // Declared after the repository and the network that it refers to, so it is destroyed before
    // them.
    ArticlesViewModel model { repository, network };
};

} // namespace

TEST_F(ArticlesViewModelTest, LoadsBothListsOnceAndAgainOnlyWhenForced)
{
    load(false);
    EXPECT_TRUE(model.state().hasLoaded);
    EXPECT_FALSE(model.state().isLoading);
    EXPECT_EQ(model.state().featuredArticles, repository.featured);
    EXPECT_EQ(model.state().latestArticles, repository.latest);
    EXPECT_EQ(repository.lastLimit, 10);

    // hasLoaded turns a plain load into a no-op, so the count stays at 1. A forced load ignores it
    // and asks for both lists again.
    load(false);
    EXPECT_EQ(repository.featuredCalls, 1) << "a plain load after a successful one asks nothing";
    load(true);
    EXPECT_EQ(repository.featuredCalls, 2);
    EXPECT_EQ(repository.latestCalls, 2);
}

TEST_F(ArticlesViewModelTest, NoSecondLoadWhileOneRuns)
{
    repository.holdFeatured = true;
    auto first = model.load(false);
    EXPECT_TRUE(model.state().isLoading);
    // Force does not get past a running load: the second call asks the repository for nothing, and
    // the counts stay at 1.
    auto second = model.load(true);
    EXPECT_EQ(repository.featuredCalls, 1);
    EXPECT_EQ(repository.latestCalls, 1) << "both requests run side by side";
    repository.featuredGate.open();
    test::processEvents();
    EXPECT_TRUE(model.state().hasLoaded);
    EXPECT_FALSE(model.state().isLoading);
}

TEST_F(ArticlesViewModelTest, AFailureKeepsWhatWasLoadedAndIsShownEveryTime)
{
    load(false);
    // A copy and not a reference, so it keeps the old lists for comparison while the model goes on
    // changing.
    const auto before = model.state();

    // Featured fails: neither list changes.
    repository.failFeatured = true;
    // The latest list could succeed with new contents here. Finding the old one afterwards shows
    // that a failure of the featured request stops both lists from being taken.
    repository.latest = { article(5, ArticleCategory::Kind::misc) };
    QSignalSpy changes(&model, &ArticlesViewModel::stateChanged);
    load(true);
    ASSERT_TRUE(model.state().loadingError.has_value());
    EXPECT_FALSE(model.state().loadingError->isEmpty());
    EXPECT_EQ(model.state().latestArticles, before.latestArticles);
    EXPECT_TRUE(model.state().hasLoaded);
    EXPECT_FALSE(model.state().isLoading);
    const qsizetype afterFirstFailure = changes.count();
    load(true);
    EXPECT_GT(changes.count(), afterFirstFailure) << "an error is announced on every write";

    // Latest fails: the new featured list is taken, the latest list keeps its old contents.
    repository.failFeatured = false;
    repository.failLatest = true;
    // The reverse case is not symmetric: the featured list is written first, so it stays new
    // although the latest request fails after it.
    repository.featured = { article(6, ArticleCategory::Kind::wellness) };
    load(true);
    EXPECT_EQ(model.state().featuredArticles, repository.featured);
    EXPECT_EQ(model.state().latestArticles, before.latestArticles);
    EXPECT_TRUE(model.state().loadingError.has_value());

    // Success clears the error.
    repository.failLatest = false;
    load(true);
    EXPECT_FALSE(model.state().loadingError.has_value());
    EXPECT_EQ(model.state().latestArticles, repository.latest);
}

TEST_F(ArticlesViewModelTest, AFailedFirstLoadIsTriedAgainByAPlainLoad)
{
    repository.failLatest = true;
    // The failure leaves hasLoaded false, and this is what lets the next unforced load ask again.
    load(false);
    EXPECT_FALSE(model.state().hasLoaded);
    repository.failLatest = false;
    load(false);
    EXPECT_TRUE(model.state().hasLoaded);
}

TEST_F(ArticlesViewModelTest, TheNetworkComingBackCountsAndReloadsOnlyAfterAFailure)
{
    load(false);
    network.set(false);
    // Losing the connection is not counted; only a signal that it is there is.
    EXPECT_EQ(model.state().reconnections, 0);
    network.set(true);
    test::processEvents();
    EXPECT_EQ(model.state().reconnections, 1);
    EXPECT_EQ(repository.featuredCalls, 1) << "no reload without an error";

    repository.failFeatured = true;
    load(true);
    ASSERT_TRUE(model.state().loadingError);
    repository.failFeatured = false;
    // The monitor already stood at connected, so this sends the signal again without a loss before
    // it. It still counts as a reconnection, the second one.
    network.set(true);
    test::processEvents();
    EXPECT_EQ(model.state().reconnections, 2);
    // Three calls: the first load, the forced one that failed, and the reload that the
    // reconnection started because an error was standing.
    EXPECT_EQ(repository.featuredCalls, 3);
    EXPECT_FALSE(model.state().loadingError);
}

TEST_F(ArticlesViewModelTest, CategoriesComeFromTheLatestArticlesAndTheSelectionSurvivesAReload)
{
    EXPECT_TRUE(model.state().availableCategories().empty()) << "featured articles do not count";
    load(false);
    const auto categories = model.state().availableCategories();
    // The latest articles are tips, science and tips again; the repeated category is listed once,
    // which leaves two.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0], ArticleCategory(ArticleCategory::Kind::tips)) << "declaration order";
    EXPECT_EQ(categories[1], ArticleCategory(ArticleCategory::Kind::science));

    model.setSelectedCategory(ArticleCategory::Kind::tips);
    ASSERT_EQ(model.state().filteredLatestArticles().size(), 2u);
    EXPECT_EQ(model.state().filteredLatestArticles()[1].slug, QStringLiteral("article-4"));

    // Now no article belongs to the selected category. The selection is kept all the same, so the
    // filtered list is empty and does not fall back to showing everything.
    repository.latest = { article(3, ArticleCategory::Kind::science) };
    load(true);
    EXPECT_TRUE(model.state().filteredLatestArticles().empty());
    EXPECT_EQ(model.state().availableCategories().size(), 1u);
    EXPECT_EQ(model.state().selectedCategory, ArticleCategory(ArticleCategory::Kind::tips));
}

TEST_F(ArticlesViewModelTest, AModelGoneDuringALoadIsNotTouched)
{
    repository.holdFeatured = true;
    // A model of its own, because the fixture's cannot be destroyed in the middle of a test.
    auto gone = std::make_unique<ArticlesViewModel>(repository, network);
    auto task = gone->load(false);
    // The load is still waiting at the gate when its model goes. Opening the gate lets it
    // continue, and it must notice that and leave the model alone. No state is left to read, so
    // the test passes by running through.
    gone.reset();
    repository.featuredGate.open();
    test::processEvents();
    SUCCEED();
}

} // namespace tarnwick
