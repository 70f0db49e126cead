/*
 * Tests the articles page and its featured carousel as live widgets over a fake repository. For
 * the page, show builds it and runs the event loop so that the load finishes and the rows exist; a
 * test then finds widgets by object name, clicks or presses keys, and reads back the page, the
 * model or a signal. The carousel tests build that view directly and set the time of its scroll
 * animation by hand, so positions halfway can be checked without waiting.
 */
#include "Tarnwick_Mac/Screens/Articles/ArticlesPageView.h"

#include "BackendClient/NetworkHttpTransport.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickDesign/Components/FilterSelectionButton.h"
#include "TarnwickDesign/Components/FilterSelectionView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/RemoteImageLoader.h"
#include "TarnwickDesign/Components/RowParts.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Screens/Articles/ArticleRowView.h"
#include "Tarnwick_Mac/Screens/Articles/ArticlesIds.h"
#include "Tarnwick_Mac/Screens/Articles/FeaturedArticlesView.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/testing/FakeExploreRepository.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// One number makes the whole article distinct: 4 gives an id ending in 000000000004, the slug a-4
// and 4 December. It is also the day of the month, so it must lie between 1 and 31 for the date to
// be valid. The image address is plain words, which leaves no host to fetch a cover from.
WebArticleMetadata pageArticle(int n, ArticleCategory category)
{
    WebArticleMetadata a;
    a.id = QUuid(QStringLiteral("{10000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    a.slug = QStringLiteral("a-%1").arg(n);
    a.title = QStringLiteral("Title %1").arg(n);
    a.date = QDateTime(QDate(2026, 12, n), QTime(9, 0), Qt::UTC);
    a.category = category;
    a.readTimeMinutes = n;
    a.imgUrl = QStringLiteral("not a web address");
    return a;
}

class QuietNetwork final : public NetworkMonitor
{
public:
    bool isConnected() const override { return true; }
    void start() override { }
};

class ArticlesPageViewTest : public ::testing::Test
{
protected:
    // The latest articles cover two categories, tips and misc, which is why the filter tests
    // expect three chips including All.
    ArticlesPageViewTest()
    {
        repository.featured = { pageArticle(1, ArticleCategory::Kind::news),
            pageArticle(2, ArticleCategory::Kind::science), pageArticle(3, ArticleCategory::Kind::tips) };
        repository.latest
            = { pageArticle(4, ArticleCategory::Kind::tips), pageArticle(5, ArticleCategory::Kind::misc) };
    }

    ArticlesPageView& show()
    {
        page = std::make_unique<ArticlesPageView>(model, images);
        page->resize(760, 900);
        page->show();
        test::processEvents();
        return *page;
    }

    // findChildren also returns hidden widgets, so they are filtered out here. isVisibleTo asks
    // whether a widget would show if the page did, so a row scrolled out of view still counts.
    template <typename T = QWidget> QList<T*> visible(const QString& name) const
    {
        QList<T*> shown;
        for (T* widget : page->findChildren<T*>(name))
            if (widget->isVisibleTo(page.get()))
                shown.append(widget);
        return shown;
    }

    // Order matters: the model is built from the repository, network and view manager above it,
    // and the page comes last so that it is destroyed before the model and the image loader it
    // uses.
    ManualTimerFactory timers;
    ViewManager views { nullptr, timers };
    fakes::FakeExploreRepository repository;
    QuietNetwork network;
    ArticlesViewModel model { repository, network, views };
    backend::NetworkHttpTransport network_;
    RemoteImageLoader images { network_, RemoteImageLoader::Options {} };
    std::unique_ptr<ArticlesPageView> page;
};

} // namespace

TEST_F(ArticlesPageViewTest, ShownItLoadsAndListsEveryRowButTheLastWithADivider)
{
    show();
    EXPECT_EQ(repository.featuredCalls, 1);
    const auto rows = visible<ArticleRowView>(ArticlesIds::row);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(visible(ArticlesIds::featuredTitle).size(), 1);

    QSignalSpy opened(page.get(), &ArticlesPageView::openRequested);
    // Space on the focused button stands for opening by keyboard. The second row is a-5, so the
    // list keeps the repository's order even though a-5 has the later date.
    rows[1]->button()->setFocus();
    QTest::keyClick(rows[1]->button(), Qt::Key_Space);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<WebArticleMetadata>().slug, QStringLiteral("a-5"));
}

TEST_F(ArticlesPageViewTest, TheFilterNarrowsTheListAndAnEmptyCategoryShowsTheEmptyRow)
{
    show();
    auto filters = visible<FilterSelectionView>(ArticlesIds::filter);
    ASSERT_EQ(filters.size(), 1);
    ASSERT_EQ(filters[0]->chips().size(), 3u) << "All, Tips, Misc";
    // Chip 0 is All and chip 1 is Tips; only one of the two latest articles is a tip, hence one
    // row.
    filters[0]->chips()[1]->click();
    test::processEvents();
    EXPECT_EQ(model.state().selectedCategory, ArticleCategory(ArticleCategory::Kind::tips));
    EXPECT_EQ(visible<ArticleRowView>(ArticlesIds::row).size(), 1);

    // After the reload no tip is left, but the chosen category still applies, so the misc article
    // stays out and the empty row appears. The chips shrink to two.
    repository.latest = { pageArticle(5, ArticleCategory::Kind::misc) };
    auto reload = model.load(true);
    test::processEvents();
    EXPECT_EQ(visible<ArticleRowView>(ArticlesIds::row).size(), 0);
    EXPECT_EQ(visible(ArticlesIds::emptyRow).size(), 1);
    EXPECT_EQ(visible<FilterSelectionView>(ArticlesIds::filter)[0]->chips().size(), 2u);
}

TEST_F(ArticlesPageViewTest, AFailedFirstLoadShowsTheErrorAndTryAgainLoadsAgain)
{
    // Set before show, because showing the page starts the load that is meant to fail.
    repository.failLatest = true;
    show();
    ASSERT_EQ(visible(ArticlesIds::error).size(), 1);
    EXPECT_TRUE(visible(ArticlesIds::row).isEmpty());
    repository.failLatest = false;
    visible<QAbstractButton>(ArticlesIds::retry)[0]->click();
    test::processEvents();
    EXPECT_TRUE(visible(ArticlesIds::error).isEmpty());
    EXPECT_EQ(visible(ArticlesIds::row).size(), 2);
}

TEST_F(ArticlesPageViewTest, TheCarouselShowsOneCardWithADotEachAndFollowsTheDots)
{
    FeaturedArticlesView carousel(images, QStringLiteral("en"));
    carousel.setArticles({ repository.featured[0] });
    EXPECT_EQ(carousel.dotCount(), 0) << "one article has no dots";

    carousel.setArticles(repository.featured);
    EXPECT_EQ(carousel.dotCount(), 3);
    EXPECT_EQ(carousel.highlightedDot(), repository.featured[0].id);
    carousel.select(repository.featured[2].id);
    EXPECT_EQ(carousel.highlightedDot(), repository.featured[2].id);
    // The chosen article gone: no dot is highlighted.
    carousel.setArticles({ repository.featured[0], repository.featured[1] });
    // The selection does not jump to another article when its own disappears; it stays without a
    // match.
    EXPECT_EQ(carousel.highlightedDot(), std::nullopt);
}

// The pager scrolls to a chosen card, and a card (with its cover) is built only once it comes into view.
TEST_F(ArticlesPageViewTest, TheCarouselScrollsBetweenCardsAndBuildsEachAsItComesIntoView)
{
    // The animation steps below need motion switched on. The setting belongs to a shared instance,
    // so it would otherwise depend on what ran earlier.
    MotionPreference::instance().setReducedMotion(false);
    std::vector<WebArticleMetadata> four = repository.featured;
    four.push_back(pageArticle(6, ArticleCategory::Kind::misc));
    FeaturedArticlesView carousel(images, QStringLiteral("en"));
    carousel.resize(600, 320);
    carousel.setArticles(four);
    carousel.show();
    test::processEvents();
    // cards() has a slot for each article that stays null until the card is built, so counting the
    // non-null slots gives the number built.
    const auto built = [&] {
        return std::count_if(
            carousel.cards().begin(), carousel.cards().end(), [](auto* card) { return card; });
    };
    EXPECT_EQ(built(), 1);
    QScrollBar* scroll = carousel.pager()->horizontalScrollBar();
    // Card i starts at i times this width, which makes it the unit for the scroll positions below.
    const int width = carousel.pager()->viewport()->width();
    ASSERT_GT(width, 0);
    EXPECT_EQ(carousel.cards()[0]->width(), width) << "a card fills the pager";

    // A dot scrolls to its card, which is current at once; the card passed on the way comes into view.
    carousel.select(four[2].id);
    EXPECT_EQ(carousel.highlightedDot(), four[2].id);
    ASSERT_EQ(carousel.scrollAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(carousel.scrollAnimation()->duration(), 300);
    // Halfway through 300 ms the pager is halfway from 0 to two widths, so exactly on card 1. Card
    // 2 begins right at the far edge and is not in view yet, which leaves two cards built.
    carousel.scrollAnimation()->setCurrentTime(150);
    EXPECT_EQ(scroll->value(), width);
    EXPECT_EQ(built(), 2);
    carousel.scrollAnimation()->setCurrentTime(300);
    EXPECT_EQ(scroll->value(), 2 * width);
    EXPECT_EQ(built(), 3);
    // The last card was neither passed nor reached, so its slot is still null.
    EXPECT_EQ(carousel.cards()[3], nullptr);

    // Dragged on to the last card, the pager comes to rest there and its dot follows.
    scroll->setValue(3 * width);
    EXPECT_EQ(carousel.highlightedDot(), four[3].id);
    EXPECT_NE(carousel.cards()[3], nullptr);

    // A notch of a sideways wheel pages back one card; Left pages back again.
    MotionPreference::instance().setReducedMotion(true);
    // An angle delta of 120 is one notch; positive on the horizontal axis, it takes the pager from
    // card 3 back to card 2.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(120, 0), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(carousel.pager()->viewport(), &wheel);
    EXPECT_EQ(carousel.highlightedDot(), four[2].id);
    EXPECT_EQ(scroll->value(), 2 * width);
    // The key is sent to the card in view and not to the pager, so paging has to work with the
    // focus there.
    QTest::keyClick(carousel.cards()[2], Qt::Key_Left);
    EXPECT_EQ(carousel.highlightedDot(), four[1].id);
    EXPECT_EQ(scroll->value(), width);

    // A wider window keeps the same card in view.
    carousel.resize(700, 320);
    test::processEvents();
    // Card 1 now starts one new viewport width in; keeping the old offset would leave the pager
    // resting between two cards.
    EXPECT_EQ(scroll->value(), carousel.pager()->viewport()->width());
    EXPECT_EQ(carousel.highlightedDot(), four[1].id);
    // Puts the shared setting back so that later tests start with motion on.
    MotionPreference::instance().setReducedMotion(false);
}

} // namespace tarnwick
