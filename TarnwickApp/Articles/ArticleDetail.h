#pragma once

#include "TarnwickExplore/WebArticleMetadata.h"

#include <optional>

namespace tarnwick {

class AnalyticsHub;
class ViewManager;

// An article is the articles page's detail in the navigation state.
std::optional<WebArticleMetadata> currentArticle(const ViewManager& viewManager);
// Opens an article (nullopt closes it). Opening one is reported as content opened, not as a screen;
// without a hub nothing is reported.
void showArticle(
    ViewManager& viewManager, AnalyticsHub* analytics, std::optional<WebArticleMetadata> article);

} // namespace tarnwick
