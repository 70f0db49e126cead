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

// Only the program's own load of the article navigates the view. A clicked http(s) link in the article
// goes to the browser; every other navigation of any frame (a refresh, a form, a frame, a link of
// another scheme) is refused.
webview::NavigationDecision decideNavigation(const webview::NavigationRequest& request);

// The page is shown once its document is parsed, not when its last image answers. Each load is marked
// at its very end, so the answer of the previous page's document is never taken for the new one's.
QString markedPage(const QString& html, int load);
// Asked of the page until it answers with load `load`'s mark.
inline constexpr auto readyScript
    = "(function(){var n=document.lastChild;"
      "return document.readyState!=='loading'&&n&&n.nodeType===8?n.data:'';})()";
bool isReady(const QVariant& result, int load);

// The page height a measurement gave, when it is a number above zero.
std::optional<double> measuredHeight(const QVariant& result);

// What the reader asks the page for its height.
inline constexpr auto heightScript = "document.body.scrollHeight";

} // namespace tarnwick::ArticleWebRules
