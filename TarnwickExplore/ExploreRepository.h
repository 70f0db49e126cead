#pragma once

#include "TarnwickCore/AppLanguage.h"
#include "TarnwickExplore/WebArticleMetadata.h"

#include <QCoroTask>
#include <QString>
#include <vector>

namespace tarnwick {

// Article access for the articles screens. Main thread only.
class ExploreRepository
{
public:
    virtual ~ExploreRepository() = default;

    // The article page in `language`, or the fallback language's page when that language has none.
    // Raises ExploreError (articleNotFound, articleLoadError, articleStringParseFailed).
    virtual QCoro::Task<QString> fetchHTML(QString slug, AppLanguage language) = 0;
    // Every featured article in the backend's order. Backend and decoding errors pass through.
    virtual QCoro::Task<std::vector<WebArticleMetadata>> fetchFeatured() = 0;
    // The `limit` newest articles, newest first.
    virtual QCoro::Task<std::vector<WebArticleMetadata>> fetchLatest(int limit) = 0;
    // The number of articles; 0 when the backend reports none.
    virtual QCoro::Task<qint64> fetchCount() = 0;
};

} // namespace tarnwick
