/*
 * Runs the fetches of one open article and publishes the outcome as State snapshots. Each change
 * edits a copy of the state and hands it to update, which emits when something differs or the
 * caller forces it. The constructor fetches nothing, so the first loadHTML must come from outside;
 * later ones also follow a language change or a reconnection after a failure.
 */
#include "TarnwickApp/Articles/ArticleReaderViewModel.h"

#include "TarnwickApp/Articles/ArticleDetail.h"
#include "TarnwickApp/Articles/ArticlesViewModel.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickExplore/ExploreRepository.h"

#include <QPointer>

namespace tarnwick {

ArticleReaderViewModel::State::Body ArticleReaderViewModel::State::body() const
{
    // The error wins even while an older body is held, so a failed refetch covers that body until
    // the next loadHTML clears the error.
    if (loadError)
        return Body::error;
    if (!html)
        return Body::loading;
    return isRendering ? Body::rendering : Body::shown;
}

ArticleReaderViewModel::ArticleReaderViewModel(WebArticleMetadata article, ExploreRepository& repository,
    AppPreferences& preferences, ArticlesViewModel& articles, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_viewManager(viewManager)
    , m_reconnections(articles.state().reconnections)
{
    m_state.article = std::move(article);
    m_state.language = preferences.language();
    connect(&preferences, &AppPreferences::languageChanged, this, [this](AppLanguage language) {
        if (language == m_state.language)
            return;
        State next = m_state;
        next.language = language;
        update(std::move(next));
        loadHTML();
    });
    // Only a failed fetch is tried again when the network comes back.
    connect(&articles, &ArticlesViewModel::stateChanged, this, [this](const ArticlesViewModel::State& state) {
        // This signal also fires for changes such as a new category; only a changed count means a
        // reconnection.
        if (state.reconnections == m_reconnections)
            return;
        m_reconnections = state.reconnections;
        if (m_state.loadError)
            loadHTML();
    });
}

void ArticleReaderViewModel::update(State next, bool force)
{
    if (next == m_state && !force)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

QCoro::Task<> ArticleReaderViewModel::loadHTML()
{
    // If fetch 2 starts while fetch 1 waits, fetch 1 resumes to find m_epoch at 2 and drops its
    // result.
    const quint64 epoch = ++m_epoch;
    State cleared = m_state;
    cleared.loadError.reset();
    update(std::move(cleared));

    QPointer<ArticleReaderViewModel> self(this);
    // The repository outlives every reader; the arguments are copied before the first suspension.
    const QString slug = m_state.article.slug;
    const AppLanguage language = m_state.language;
    std::optional<QString> html;
    std::optional<QString> error;
    try {
        html = co_await m_repository.fetchHTML(slug, language);
    } catch (...) {
        error = asAppDetailedError(std::current_exception())->message();
    }
    // self is tested first, because m_epoch may not be read once the model is gone.
    if (!self || epoch != m_epoch)
        co_return;
    State next = m_state;
    if (html)
        next.html = std::move(html);
    const bool failed = error.has_value();
    next.loadError = std::move(error);
    update(std::move(next), failed);
}

void ArticleReaderViewModel::back()
{
    // Closing returns before the hub is looked at, so none is needed.
    showArticle(m_viewManager, nullptr, std::nullopt);
}

void ArticleReaderViewModel::setRendering(bool rendering)
{
    State next = m_state;
    next.isRendering = rendering;
    update(std::move(next));
}

void ArticleReaderViewModel::setContentHeight(double height)
{
    State next = m_state;
    next.contentHeight = height;
    update(std::move(next));
}

} // namespace tarnwick
