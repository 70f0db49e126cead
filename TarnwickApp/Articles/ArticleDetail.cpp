/*
 * Reads and sets the open article through the ViewManager's current detail, keeping no state of
 * its own.
 */
#include "TarnwickApp/Articles/ArticleDetail.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/ContentAnalyticsEvent.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

std::optional<WebArticleMetadata> currentArticle(const ViewManager& viewManager)
{
    // The caller gets a copy, so later navigation cannot change it.
    const WebArticleMetadata* article = viewManager.currentDetail().get<WebArticleMetadata>();
    return article ? std::optional(*article) : std::nullopt;
}

void showArticle(ViewManager& viewManager, AnalyticsHub* analytics, std::optional<WebArticleMetadata> article)
{
    if (!article) {
        viewManager.showDetail({});
        return;
    }
    // Tracked before the move below, after which the slug and category can no longer be relied on.
    if (analytics) {
        analytics->track(ContentAnalyticsEvent::opened(
            QStringLiteral("web_article"), article->slug, article->category.rawValue()));
    }
    viewManager.showDetail(SharedPayload::of(std::move(*article)));
}

} // namespace tarnwick
