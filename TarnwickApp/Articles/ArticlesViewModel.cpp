/*
 * Loads the featured and the latest articles side by side and publishes each step as a State
 * snapshot. A load sets isLoading, takes the featured list, then the latest, and clears isLoading
 * on success and failure alike, which lets the next load start. Featured articles are published as
 * soon as they arrive, so if the latest then fail, new featured articles stand beside the old
 * latest ones.
 */
#include "TarnwickApp/Articles/ArticlesViewModel.h"

#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickExplore/ExploreRepository.h"
#include "TarnwickExplore/ExploreRules.h"

#include <QPointer>

namespace tarnwick {

std::vector<ArticleCategory> ArticlesViewModel::State::availableCategories() const
{
    std::vector<ArticleCategory> result;
    // Looping over the categories outside keeps their order, and the break adds a category once
    // however many articles share it.
    for (const ArticleCategory& category : ArticleCategory::all()) {
        for (const WebArticleMetadata& article : latestArticles) {
            if (article.category == category) {
                result.push_back(category);
                break;
            }
        }
    }
    return result;
}

std::vector<WebArticleMetadata> ArticlesViewModel::State::filteredLatestArticles() const
{
    if (!selectedCategory)
        return latestArticles;
    // A load does not reset the choice, so a category that the new list lacks gives an empty
    // result.
    std::vector<WebArticleMetadata> result;
    for (const WebArticleMetadata& article : latestArticles)
        if (article.category == *selectedCategory)
            result.push_back(article);
    return result;
}

ArticlesViewModel::ArticlesViewModel(
    ExploreRepository& exploreRepository, NetworkMonitor& networkMonitor, QObject* parent)
    : QObject(parent)
    , m_exploreRepository(exploreRepository)
{
    // The connection ends with this model, so the monitor never calls into a model that is gone.
    connect(&networkMonitor, &NetworkMonitor::connectivityChanged, this,
        [this](bool connected) { handleConnectivityChange(connected); });
}

void ArticlesViewModel::update(State next, bool force)
{
    // State holds only the error's message, not the exception, so force announces a new failure
    // even when the states compare equal.
    if (next == m_state && !force)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

void ArticlesViewModel::setSelectedCategory(std::optional<ArticleCategory> category)
{
    State next = m_state;
    next.selectedCategory = category;
    update(std::move(next));
}

QCoro::Task<> ArticlesViewModel::load(bool force)
{
    if (m_state.hasLoaded && !force)
        co_return;
    // Applies to forced loads too: a call during a running load returns at once and is not queued.
    if (m_state.isLoading)
        co_return;
    State loading = m_state;
    loading.isLoading = true;
    update(std::move(loading));

    QPointer<ArticlesViewModel> self(this);
    // Both start now and run side by side; the model takes their results in that order.
    QCoro::Task<std::vector<WebArticleMetadata>> featuredTask = m_exploreRepository.fetchFeatured();
    QCoro::Task<std::vector<WebArticleMetadata>> latestTask
        = m_exploreRepository.fetchLatest(ExploreRules::latestArticlesLimit);

    // Dereferences self unchecked, so both call sites test it first. The exception is stored
    // before update, so a slot that reads loadingErrorValue() finds the one matching the message.
    auto fail = [self](std::exception_ptr error) {
        State failed = self->m_state;
        failed.isLoading = false;
        failed.loadingError = asAppDetailedError(error)->message();
        self->m_loadingError = error;
        self->update(std::move(failed), true);
    };

    std::vector<WebArticleMetadata> featured;
    // Carried out of the handler because co_await is not allowed inside a catch block.
    std::exception_ptr featuredError;
    try {
        featured = co_await std::move(featuredTask);
    } catch (...) {
        featuredError = std::current_exception();
    }
    if (featuredError) {
        // The other request is not taken; it is let run to its end so nothing it holds outlives it.
        try {
            co_await std::move(latestTask);
        } catch (...) { }
        if (self)
            fail(featuredError);
        co_return;
    }
    if (!self)
        co_return;
    // Copied after the wait, not before it, so a category chosen or a reconnection counted
    // meanwhile is kept.
    State withFeatured = m_state;
    withFeatured.featuredArticles = std::move(featured);
    update(std::move(withFeatured));

    std::vector<WebArticleMetadata> latest;
    std::exception_ptr latestError;
    try {
        latest = co_await std::move(latestTask);
    } catch (...) {
        latestError = std::current_exception();
    }
    if (!self)
        co_return;
    if (latestError) {
        fail(latestError);
        co_return;
    }
    State loaded = m_state;
    loaded.latestArticles = std::move(latest);
    loaded.loadingError.reset();
    loaded.hasLoaded = true;
    loaded.isLoading = false;
    m_loadingError = nullptr;
    update(std::move(loaded));
}

QCoro::Task<> ArticlesViewModel::handleConnectivityChange(bool isConnected)
{
    if (!isConnected)
        co_return;
    State next = m_state;
    ++next.reconnections;
    update(std::move(next));
    // The error stays set while a retry runs, so another reconnection can get here as well; load
    // then turns it away.
    if (m_state.loadingError)
        co_await load(true);
}

} // namespace tarnwick
