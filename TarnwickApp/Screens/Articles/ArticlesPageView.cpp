/*
 * Builds the articles page once and then redraws it from the view model's state. The constructor
 * lays out spinner, error, featured cards, filter and card; stateChanged leads to render, which
 * picks one of three faces (loading, failed or list) and passes the list to renderRows. User input
 * goes the other way: the chips and the retry button call the model, whose next state comes back
 * through render. m_shownCategories, m_shownRows and m_shownCategory remember what is on show, so
 * chips and rows are rebuilt only when they differ.
 */
#include "TarnwickApp/Screens/Articles/ArticlesPageView.h"

#include "TarnwickApp/Screens/Articles/ArticleRowView.h"
#include "TarnwickApp/Screens/Articles/ArticlesIds.h"
#include "TarnwickApp/Screens/Articles/FeaturedArticlesView.h"
#include "TarnwickDesign/Components/ErrorStateView.h"
#include "TarnwickDesign/Components/FilterSelectionView.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QLocale>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kErrorTitle { "Mac", "explore.error.title", "Couldn't load articles" };
constexpr LocalizedText kFeatured { "Mac", "explore.featured.title", "Featured" };
constexpr LocalizedText kAll { "Mac", "explore.all.card.title", "All articles" };
constexpr LocalizedText kEmptyTitle { "Mac", "explore.all.empty.title", "No articles yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "explore.all.empty.subtitle",
    "New articles show up here as they're published." };
constexpr int kSpinnerSize = 45;

std::vector<FilterSelectionView::Item> filterItems(const std::vector<ArticleCategory>& categories)
{
    std::vector<FilterSelectionView::Item> items;
    for (const ArticleCategory& category : categories)
        items.push_back(FilterSelectionView::Item::from(category));
    return items;
}

} // namespace

ArticlesPageView::ArticlesPageView(ArticlesViewModel& viewModel, RemoteImageLoader& images, QWidget* parent)
    : CardListPage(ArticlesIds::page, parent)
    , m_viewModel(viewModel)
    , m_images(images)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);

    m_loading = new QWidget(column());
    m_loading->setObjectName(ArticlesIds::loading);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->setContentsMargins(0, qRound(theme.padding.hg), 0, 0);
    auto* spinner = new LoadingSpinner(IconSizeToken::constant(kSpinnerSize), m_loading);
    loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    column()->addWidget(m_loading);

    m_error = new ErrorStateView(
        kErrorTitle, { ArticlesIds::error, ArticlesIds::errorMessage, ArticlesIds::retry }, column());
    connect(m_error, &ErrorStateView::retryRequested, this, [this] { m_viewModel.load(true); });
    column()->addWidget(m_error);

    m_featuredTitle = new ThemedLabel(kFeatured, FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, column());
    m_featuredTitle->setObjectName(ArticlesIds::featuredTitle);
    column()->addWidget(m_featuredTitle);
    m_featured = new FeaturedArticlesView(images, column());
    column()->addWidget(m_featured);
    connect(m_featured, &FeaturedArticlesView::openRequested, this, &ArticlesPageView::openRequested);

    // Starts without chips, because render below needs a filter to act on; the first state with
    // categories swaps it for a filled one.
    m_filter = makeFilter({}, std::nullopt);
    column()->addWidget(m_filter);
    addCard(kAll);
    finishContent();

    connect(&m_viewModel, &ArticlesViewModel::stateChanged, this, &ArticlesPageView::render);
    // The model may have loaded before this page existed, and stateChanged reports only later
    // changes, so the present state is drawn by hand.
    render(m_viewModel.state());
}

FilterSelectionView* ArticlesPageView::makeFilter(
    const std::vector<ArticleCategory>& categories, const std::optional<QString>& selected)
{
    auto* filter = new FilterSelectionView(filterItems(categories), selected, column());
    filter->setObjectName(ArticlesIds::filter);
    connect(
        filter, &FilterSelectionView::selectedKeyChanged, this, [this](const std::optional<QString>& key) {
            m_viewModel.setSelectedCategory(key ? ArticleCategory::fromRawValue(*key) : std::nullopt);
        });
    return filter;
}

void ArticlesPageView::showEvent(QShowEvent* event)
{
    CardListPage::showEvent(event);
    // Loads only the first time (or after a failed first load): the model decides.
    m_viewModel.load(false);
}

void ArticlesPageView::render(const ArticlesViewModel::State& state)
{
    const bool loading = !state.hasLoaded && !state.loadingError;
    // An error counts as a failure only while there is nothing to list: with loadingError set and
    // three latest articles, loading and failed are both false and the list stays up.
    const bool failed = !loading && state.loadingError && state.latestArticles.empty();
    m_loading->setVisible(loading);
    m_error->setVisible(failed);
    if (failed)
        m_error->setMessage(*state.loadingError);
    const bool list = !loading && !failed;
    m_featuredTitle->setVisible(list && !state.featuredArticles.empty());
    m_featured->setVisible(list && !state.featuredArticles.empty());
    m_featured->setArticles(state.featuredArticles);
    m_filter->setVisible(list);
    setCardVisible(list);
    if (!list)
        return;

    const std::vector<ArticleCategory> categories = state.availableCategories();
    if (categories != m_shownCategories) {
        m_shownCategories = categories;
        auto* filter = makeFilter(categories,
            state.selectedCategory ? std::optional(state.selectedCategory->rawValue()) : std::nullopt);
        // replaceWidget returns the old filter's layout item, now owned by the caller; deleting it
        // leaves the widget itself alive.
        delete column()->layout()->replaceWidget(m_filter, filter);
        // Out of the layout the old filter would still be drawn where it stood, so it is hidden;
        // deleteLater lets it finish any signal it is in the middle of sending.
        m_filter->hide();
        m_filter->deleteLater();
        m_filter = filter;
    } else {
        m_filter->setSelectedKey(
            state.selectedCategory ? std::optional(state.selectedCategory->rawValue()) : std::nullopt);
    }
    renderRows(state);
}

void ArticlesPageView::renderRows(const ArticlesViewModel::State& state)
{
    const std::vector<WebArticleMetadata> rows = state.filteredLatestArticles();
    if (m_shownRows && *m_shownRows == rows)
        return;
    m_shownRows = rows;
    // Another category: the card's old rows fade out as the new ones stand (a fade suits reduced motion too).
    const bool categoryChanged = m_shownCategory && *m_shownCategory != state.selectedCategory;
    // Two levels of optional: the outer one is empty until rows have been drawn once, the inner
    // one when no category is chosen, so the first drawing does not count as a change.
    m_shownCategory = state.selectedCategory;
    // Taken before clearRows, while the old rows still stand; a null pixmap means no fade.
    const QPixmap before
        = categoryChanged ? SnapshotTransition::snapshot(card(), UnderReducedMotion::play) : QPixmap();
    clearRows();
    // Runs on leaving the function, once either the empty row or the article rows are in, so both
    // paths fade. It must stay below the pixmap's declaration: locals are destroyed in reverse
    // order and the guard still reads it.
    const auto fadeFromBefore = qScopeGuard([this, &before] {
        if (before.isNull())
            return;
        slideRows();
        column()->layout()->activate();
        SnapshotTransition::crossFade(
            card(), before, Motion::fadeSeconds, Motion::fadeEase(), UnderReducedMotion::play);
    });
    if (rows.empty()) {
        addEmptyRow(kEmptyTitle, kEmptySubtitle, ArticlesIds::emptyRow);
        return;
    }
    for (const WebArticleMetadata& article : rows) {
        // Compared by id with the last article: for ids a, b, c the flag is true, true, false. The
        // list is not empty here, so back() is valid.
        auto* row = new ArticleRowView(article, article.id != rows.back().id, m_images);
        connect(row, &ArticleRowView::openRequested, this, &ArticlesPageView::openRequested);
        addRow(row);
    }
}

} // namespace tarnwick
