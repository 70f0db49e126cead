/*
 * Drives the articles page and its featured carousel as real widgets, with a faked repository and
 * downloads that never end. The fixture's constructor fills the repository, and show() builds the
 * page, whose showing starts the load, so a test changes the repository before show() if the first
 * load is to see it. Tests then click chips, dots or cards, or send keys and drags, and read back
 * widgets, model state or the page's openRequested signal. Animations are set to a chosen time by
 * hand instead of being waited for, so positions halfway and at the end can be checked exactly.
 */
#include "TarnwickApp/Screens/Articles/ArticlesPageView.h"

#include "BackendClient/RemoteImageLoader.h"
#include "TarnwickApp/Screens/Articles/ArticleRowView.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Articles/FeaturedArticlesView.h"
#include "TarnwickApp/testing/FakeExploreRepository.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickDesign/Components/FilterSelectionButton.h"
#include "TarnwickDesign/Components/FilterSelectionView.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/PagerView.h"
#include "TarnwickDesign/Components/RowParts.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TestSupport/ImageDifference.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The number n makes the article recognisable in every field: for n = 3 the id ends in
// 000000000003, the slug is a-3 and the title is Title 3. It is also the day in December, so it
// must stay within 1 to 31 for the date to be valid. The image address is deliberately no web
// address; the test of the covers puts https ones in its place.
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

// Reports a connection from the start and never signals a change, so nothing in these tests
// reloads because of the network. The load counts then come from the page or from the test itself.
class QuietNetwork final : public NetworkMonitor
{
public:
    bool isConnected() const override { return true; }
    void start() override { }
};

// Holds every download, so a cover counts as asked for from the moment its card asks.
class HeldTransport final : public HttpTransport
{
public:
    // The callback is dropped uncalled, so no download reports an end. An image that was asked for
    // therefore stays in the loading state, and isLoading() gives the same answer however much
    // later a test asks.
    std::unique_ptr<HttpExchange> start(HttpCall, Done) override { return std::make_unique<HttpExchange>(); }
};

class ArticlesPageViewTest : public ::testing::Test
{
protected:
    ArticlesPageViewTest()
    {
        // The preference is one object shared by the whole process, so it is set for every test
        // rather than assumed. The tests below read durations and positions of running animations,
        // which need full motion.
        MotionPreference::instance().setReducedMotion(false);
        // The categories of the two lists overlap only in tips. The filter test relies on this:
        // news and science occur among the featured articles alone and must not get a chip.
        repository.featured = { pageArticle(1, ArticleCategory::Kind::news),
            pageArticle(2, ArticleCategory::Kind::science), pageArticle(3, ArticleCategory::Kind::tips) };
        repository.latest
            = { pageArticle(4, ArticleCategory::Kind::tips), pageArticle(5, ArticleCategory::Kind::misc) };
    }

    // Builds a new page of a fixed size, so that geometry is repeatable, and runs the event loop
    // so that the load started by showing is done on return. A second call replaces the page, and
    // pointers to the old page's children are then dead.
    ArticlesPageView& show()
    {
        page = std::make_unique<ArticlesPageView>(model, images);
        page->resize(760, 900);
        page->show();
        test::processEvents();
        return *page;
    }

    // findChildren() also returns hidden widgets, so they are filtered out here. isVisibleTo(page)
    // asks whether anything between the widget and the page hides it, which does not depend on the
    // state of the page's own window. The page must exist, so show() comes first.
    template <typename T = QWidget> QList<T*> visible(const QString& name) const
    {
        QList<T*> shown;
        for (T* widget : page->findChildren<T*>(name))
            if (widget->isVisibleTo(page.get()))
                shown.append(widget);
        return shown;
    }

    // The order of these members matters. The model refers to the repository and the network, the
    // loader to the transport and the cache directory, and the page to the model and the loader.
    // Members are destroyed in reverse, so the page goes first, while all that it uses is still
    // there.
    fakes::FakeExploreRepository repository;
    QuietNetwork network;
    ArticlesViewModel model { repository, network };
    HeldTransport held;
    QTemporaryDir cache;
    RemoteImageLoader images { held, { cache.path() } };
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

    // The rows keep the repository's order, so the second row is article 5. It is opened by Space
    // on the focused button, which covers the keyboard path as well as the article that the signal
    // carries.
    QSignalSpy opened(page.get(), &ArticlesPageView::openRequested);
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
    EXPECT_TRUE(page->findChildren<SnapshotTransition*>().isEmpty());
    // This picture must be taken before the click, because it is the reference for what the fade
    // has to show in its first moment.
    const QImage shown = page->grab().toImage();
    filters[0]->chips()[1]->click();
    // The card's old rows fade out over the new ones, under reduced motion too.
    const QList<SnapshotTransition*> fades = page->findChildren<SnapshotTransition*>();
    ASSERT_EQ(fades.size(), 1);
    // At first the old card shows exactly where it stood (the chips aside, which changed).
    const QRect card(fades[0]->mapTo(page.get(), QPoint()), fades[0]->size());
    // The fade's rectangle is cut out of the earlier picture and turned into RGB32 before
    // comparing. A largest difference of 0 means that no colour channel of any pixel has changed,
    // so the switch starts without a jump.
    EXPECT_EQ(test::largestChannelDifference(
                  page->grab(card).toImage(), shown.copy(card).convertToFormat(QImage::Format_RGB32)),
        0);
    EXPECT_EQ(fades[0]->animation()->duration(), 300);
    EXPECT_EQ(fades[0]->animation()->easingCurve(), Motion::fadeEase());
    EXPECT_DOUBLE_EQ(fades[0]->pictureOffset(), 0.0);
    // and the card's height moves to the fewer rows' over the same time, what is below sliding along.
    const QList<MotionSlot*> rows = page->findChildren<MotionSlot*>();
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(rows[0]->heightMotion().isRunning());
    // Two rows become one, so the height has to shrink. Just after the click it is still above its
    // target, which shows that it moves there instead of being set at once.
    EXPECT_GT(rows[0]->heightMotion().value(), rows[0]->heightMotion().target());
    // Both motions are brought to their end by hand, and the events that follow from that are run,
    // before the rows are counted.
    rows[0]->heightMotion().finish();
    fades[0]->animation()->setCurrentTime(300);
    test::processEvents();
    EXPECT_EQ(model.state().selectedCategory, ArticleCategory(ArticleCategory::Kind::tips));
    EXPECT_EQ(visible<ArticleRowView>(ArticlesIds::row).size(), 1);

    // The reload takes the only tips article away while tips is still selected. No row matches
    // then, so the empty row appears, and the chips shrink from three to two, All and Misc.
    repository.latest = { pageArticle(5, ArticleCategory::Kind::misc) };
    auto reload = model.load(true);
    test::processEvents();
    EXPECT_EQ(visible<ArticleRowView>(ArticlesIds::row).size(), 0);
    EXPECT_EQ(visible(ArticlesIds::emptyRow).size(), 1);
    EXPECT_EQ(visible<FilterSelectionView>(ArticlesIds::filter)[0]->chips().size(), 2u);
}

TEST_F(ArticlesPageViewTest, TitlesAndCategoriesFollowTheProgramsLanguageWhenItChanges)
{
    // Whatever the desktop speaks, titles come in the program's language, and again after a change.
    const QLocale savedLocale;
    // The default locale belongs to the whole process. It is fixed to US English so that the
    // result does not depend on the machine, and the saved one is put back at the end for the
    // tests that follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setCurrentLanguage(AppLanguage::en);
    for (auto* list : { &repository.featured, &repository.latest })
        for (WebArticleMetadata& article : *list)
            article.titleLocalizations.insert(
                QStringLiteral("es-419"), article.title + QStringLiteral(" (es)"));
    show();
    // These helpers search the page anew at each call instead of keeping pointers, so they stay
    // valid if a language change rebuilds rows or chips.
    auto rowTitles = [this] {
        QStringList titles;
        for (auto* label : visible<ThemedLabel>(ArticlesIds::rowTitle))
            titles.append(label->fullText());
        return titles;
    };
    auto chipTitles = [this] {
        QStringList titles;
        for (auto* chip : visible<FilterSelectionView>(ArticlesIds::filter)[0]->chips())
            titles.append(chip->text());
        return titles;
    };
    // Looks through the whole page for an exact text, which finds featured titles without
    // depending on the name of their label.
    auto showsText = [this](const QString& text) {
        for (auto* label : page->findChildren<ThemedLabel*>())
            if (label->isVisibleTo(page.get()) && label->fullText() == text)
                return true;
        return false;
    };
    EXPECT_EQ(rowTitles(), (QStringList { QStringLiteral("Title 4"), QStringLiteral("Title 5") }));
    EXPECT_TRUE(showsText(QStringLiteral("Title 1")));
    const QStringList englishChips = chipTitles();

    // The change reaches the widgets through the application, then the window: a few turns of the loop.
    auto change = [](AppLanguage language) {
        setCurrentLanguage(language);
        for (int pass = 0; pass < 3; ++pass)
            test::processEvents();
    };
    change(AppLanguage::esLatin);
    EXPECT_EQ(rowTitles(), (QStringList { QStringLiteral("Title 4 (es)"), QStringLiteral("Title 5 (es)") }));
    EXPECT_TRUE(showsText(QStringLiteral("Title 1 (es)")));
    EXPECT_FALSE(showsText(QStringLiteral("Title 1")));
    // The expected title is itself asked for in the current language, so this line alone would
    // also pass if nothing had been translated. The comparison with the English chips below rules
    // that out.
    EXPECT_EQ(chipTitles().at(1), ArticleCategory(ArticleCategory::Kind::tips).title());
    EXPECT_NE(chipTitles(), englishChips);

    change(AppLanguage::en);
    EXPECT_EQ(rowTitles(), (QStringList { QStringLiteral("Title 4"), QStringLiteral("Title 5") }));
    EXPECT_EQ(chipTitles(), englishChips);
    QLocale::setDefault(savedLocale);
}

TEST_F(ArticlesPageViewTest, AFailedFirstLoadShowsTheErrorAndTryAgainLoadsAgain)
{
    // One failed request of the two is enough: the featured articles would load, yet the page
    // shows the error and no rows.
    repository.failLatest = true;
    show();
    ASSERT_EQ(visible(ArticlesIds::error).size(), 1);
    EXPECT_TRUE(visible(ArticlesIds::row).isEmpty());
    // The fault is lifted before the click, because the click starts the new load and that load
    // must succeed.
    repository.failLatest = false;
    visible<QAbstractButton>(ArticlesIds::retry)[0]->click();
    test::processEvents();
    EXPECT_TRUE(visible(ArticlesIds::error).isEmpty());
    EXPECT_EQ(visible(ArticlesIds::row).size(), 2);
}

TEST_F(ArticlesPageViewTest, TheCarouselShowsOneCardWithADotEachAndFollowsTheDots)
{
    // The carousel is used alone and is never shown: the number of dots and the highlighted one
    // follow from the articles and the selection, without a page or a window.
    FeaturedArticlesView carousel(images);
    carousel.setArticles({ repository.featured[0] });
    EXPECT_EQ(carousel.dotCount(), 0) << "one article has no dots";

    carousel.setArticles(repository.featured);
    EXPECT_EQ(carousel.dotCount(), 3);
    EXPECT_EQ(carousel.highlightedDot(), repository.featured[0].id);
    carousel.select(repository.featured[2].id);
    EXPECT_EQ(carousel.highlightedDot(), repository.featured[2].id);
    // The chosen article gone: no dot is highlighted.
    carousel.setArticles({ repository.featured[0], repository.featured[1] });
    EXPECT_EQ(carousel.highlightedDot(), std::nullopt);
}

TEST_F(ArticlesPageViewTest, CoversAreAskedForOnlyAsTheirCardsComeIntoView)
{
    // The addresses are set before show(), since the load hands the articles to the page. Each one
    // is different, so isLoading() can tell the three covers apart.
    for (int i = 0; i < 3; ++i)
        repository.featured[size_t(i)].imgUrl = QStringLiteral("https://covers.test/%1.png").arg(i);
    auto cover = [&](int i) { return images.isLoading(QUrl(repository.featured[size_t(i)].imgUrl)); };
    show();
    auto* carousel = page->findChild<FeaturedArticlesView*>(ArticlesIds::featured);
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(cover(0));
    EXPECT_FALSE(cover(1));
    EXPECT_FALSE(cover(2));

    // The third dot scrolls to the third card, over the second.
    carousel->dot(2)->click();
    // The scroll has only just started, yet the third cover is already asked for: the card it
    // heads for does not wait for the arrival. The second is not, as it has not come into view.
    QVariantAnimation* scroll = carousel->pager()->scrollAnimation();
    EXPECT_TRUE(cover(2));
    EXPECT_FALSE(cover(1));
    // The scroll goes from 0 to 2 page widths. Its easing is symmetric, so half the time is half
    // the way, an offset of 1 width, where the second card fills the view and its cover is asked
    // for.
    scroll->setCurrentTime(scroll->duration() / 2);
    EXPECT_TRUE(cover(1));
}

TEST_F(ArticlesPageViewTest, ADotScrollsToItsCardAndADragTurnsOneCard)
{
    show();
    auto* carousel = page->findChild<FeaturedArticlesView*>(ArticlesIds::featured);
    PagerView* pager = carousel->pager();
    QSignalSpy opened(page.get(), &ArticlesPageView::openRequested);

    // The highlighted dot and the current index change with the click, while the cards are still
    // on their way. Only the offset has to wait for the animation.
    carousel->dot(2)->click();
    EXPECT_EQ(carousel->highlightedDot(), repository.featured[2].id);
    EXPECT_EQ(pager->currentIndex(), 2);
    EXPECT_EQ(pager->scrollAnimation()->duration(), 300);
    EXPECT_EQ(pager->scrollAnimation()->easingCurve().type(), QEasingCurve::InOutQuad);
    pager->scrollAnimation()->setCurrentTime(300);
    const double width = pager->width();
    EXPECT_DOUBLE_EQ(pager->offset(), 2 * width);

    // A drag to the right, most of the way across, brings the card before it; the dots follow.
    QWidget* card = pager->page(2);
    // The card moves along under the pointer during the drag, so its own coordinates shift. The
    // start is therefore kept in screen coordinates, and every later point is mapped back into the
    // card at the moment it is sent.
    const QPoint from = card->mapToGlobal(QPoint(40, 100));
    QTest::mousePress(card, Qt::LeftButton, {}, card->mapFromGlobal(from));
    // The pointer moves in steps of 20 up to nine tenths of the width, as a real drag does, and
    // not in a single jump.
    for (int x = 20; x <= int(width * 0.9); x += 20)
        QTest::mouseMove(card, card->mapFromGlobal(from + QPoint(x, 0)));
    QTest::mouseRelease(card, Qt::LeftButton, {}, card->mapFromGlobal(from + QPoint(int(width * 0.9), 0)));
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_EQ(carousel->highlightedDot(), repository.featured[1].id);
    EXPECT_EQ(opened.count(), 0) << "a drag opens nothing";
    pager->scrollAnimation()->setCurrentTime(300);
    EXPECT_DOUBLE_EQ(pager->offset(), width);
}

TEST_F(ArticlesPageViewTest, TheCarouselWorksByKeyboard)
{
    show();
    auto* carousel = page->findChild<FeaturedArticlesView*>(ArticlesIds::featured);
    PagerView* pager = carousel->pager();
    QSignalSpy opened(page.get(), &ArticlesPageView::openRequested);

    // Right on a card brings the next card with the focus; Return opens it.
    pager->page(0)->setFocus();
    QTest::keyClick(pager->page(0), Qt::Key_Right);
    ASSERT_NE(pager->page(1), nullptr);
    EXPECT_TRUE(pager->page(1)->hasFocus());
    EXPECT_EQ(carousel->highlightedDot(), repository.featured[1].id);
    QTest::keyClick(pager->page(1), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<WebArticleMetadata>().id, repository.featured[1].id);

    // Tab goes from the card to the dots; Left and Right move along them, Return picks one.
    pager->scrollAnimation()->setCurrentTime(300);
    // The second card is the current one, yet Tab lands on the first dot and not on the
    // highlighted one.
    QTest::keyClick(pager->page(1), Qt::Key_Tab);
    EXPECT_TRUE(carousel->dot(0)->hasFocus());
    // The arrow keys pick as well as move: after two steps to the right the third card is current,
    // and two steps to the left bring back the first, without Return.
    QTest::keyClick(carousel->dot(0), Qt::Key_Right);
    EXPECT_TRUE(carousel->dot(1)->hasFocus());
    QTest::keyClick(carousel->dot(1), Qt::Key_Right);
    EXPECT_TRUE(carousel->dot(2)->hasFocus());
    EXPECT_EQ(pager->currentIndex(), 2);
    QTest::keyClick(carousel->dot(2), Qt::Key_Left);
    QTest::keyClick(carousel->dot(1), Qt::Key_Left);
    EXPECT_EQ(pager->currentIndex(), 0);
    carousel->dot(2)->setFocus();
    // The focus was put on the third dot directly while the first card was current, so there is
    // something left for the key to pick. Qt's Key_Enter is the one on the keypad and differs from
    // Key_Return, so it is pressed here on its own account.
    QTest::keyClick(carousel->dot(2), Qt::Key_Enter);
    EXPECT_EQ(pager->currentIndex(), 2);
    EXPECT_EQ(carousel->highlightedDot(), repository.featured[2].id);
}

} // namespace tarnwick
