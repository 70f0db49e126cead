#pragma once

#include <QUrl>

namespace tarnwick::webview {

// How a navigation inside a web view came about.
enum class NavigationKind
{
    linkClicked,
    typed, // a page or HTML string loaded by the program itself
    formSubmitted,
    backForward,
    reload,
    redirect,
    other
};

struct NavigationRequest
{
    QUrl url;
    NavigationKind kind = NavigationKind::other;
    bool mainFrame = true;
    bool operator==(const NavigationRequest&) const = default;
};

// What the program makes of a navigation: let the view follow it or not, and an address to hand to the
// user's browser instead.
struct NavigationDecision
{
    bool allow = true;
    QUrl openInBrowser;
    bool operator==(const NavigationDecision&) const = default;
};

} // namespace tarnwick::webview
