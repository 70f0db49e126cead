#pragma once

#include "WebViewPlugin/WebNavigation.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tarnwick::ArticleWebRules {

// An article's page is loaded once per body and colour scheme; nothing else (a new height, say)
// reloads it.
struct LoadedPage
{
    std::optional<QString> html;
    std::optional<bool> dark;

    bool needsLoad(const QString& nextHtml, bool nextDark) const
    {
        return html != nextHtml || dark != nextDark;
    }
};

// Nothing navigates inside the article: a clicked http(s) link goes to the browser, any other link is
// dropped; loads the program starts itself are allowed.
webview::NavigationDecision decideNavigation(const webview::NavigationRequest& request);

// The page height a measurement gave, when it is a number above zero.
std::optional<double> measuredHeight(const QVariant& result);

// What the reader asks the page for its height.
inline constexpr auto heightScript = "document.body.scrollHeight";

} // namespace tarnwick::ArticleWebRules
