#pragma once

#include "TarnwickExplore/ArticleCategory.h"
#include "TarnwickExplore/WebArticleMetadata.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <exception>
#include <optional>
#include <vector>

namespace tarnwick {

class ExploreRepository;
class NetworkMonitor;

// The one model of the articles page for the life of the process: the featured and the latest articles,
// the category chosen in the filter, whether a load runs or failed, and how often the network came back
// (the reader retries a failed page when that count grows). Main thread.
class ArticlesViewModel final : public QObject
{
    Q_OBJECT

public:
    struct State
    {
        std::vector<WebArticleMetadata> featuredArticles;
        std::vector<WebArticleMetadata> latestArticles;
        std::optional<ArticleCategory> selectedCategory;
        bool isLoading = false;
        bool hasLoaded = false;
        // The description of the last failed load, as the page shows it; cleared by a successful load.
        std::optional<QString> loadingError;
        int reconnections = 0;

        // The categories the latest articles hold, in declaration order (the featured ones do not count).
        std::vector<ArticleCategory> availableCategories() const;
        // The latest articles of the chosen category, all of them with none chosen.
        std::vector<WebArticleMetadata> filteredLatestArticles() const;

        bool operator==(const State&) const = default;
    };

    ArticlesViewModel(
        ExploreRepository& exploreRepository, NetworkMonitor& networkMonitor, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    ExploreRepository& exploreRepository() const { return m_exploreRepository; }
    // The error of the last failed load itself, for a caller that reports errors in detail.
    std::exception_ptr loadingErrorValue() const { return m_loadingError; }

    // Loads both lists. A plain load after a successful one does nothing; no load starts while one
    // runs. Never fails: a failure is kept as the loading error and the lists keep what they had.
    QCoro::Task<> load(bool force);
    // The network came back (or went): counts the return and reloads after a failed load.
    QCoro::Task<> handleConnectivityChange(bool isConnected);

    void setSelectedCategory(std::optional<ArticleCategory> category);

Q_SIGNALS:
    // On every real change, and on every write of a loading error (errors do not compare).
    void stateChanged(const tarnwick::ArticlesViewModel::State& state);

private:
    void update(State next, bool force = false);

    ExploreRepository& m_exploreRepository;
    State m_state;
    std::exception_ptr m_loadingError;
};

} // namespace tarnwick
