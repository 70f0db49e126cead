/*
 * Copies a WebCookie field by field into the cookie type Qt's store takes; its url has no place
 * there, so EngineSession passes that to the store separately.
 */
#pragma once

#include "WebViewPlugin/WebCookie.h"

#include <QNetworkCookie>

namespace tarnwick::webview {

// The engine's form of the program's cookie; every field the program can set carries over.
inline QNetworkCookie toNetworkCookie(const WebCookie& cookie)
{
    QNetworkCookie result(cookie.name, cookie.value);
    result.setDomain(cookie.domain);
    result.setPath(cookie.path);
    // An invalid date here makes it a session cookie.
    result.setExpirationDate(cookie.expires);
    result.setSecure(cookie.secure);
    result.setHttpOnly(cookie.httpOnly);
    // With no default branch, an unlisted value would keep Qt's initial policy, Default.
    switch (cookie.sameSite) {
    case WebCookie::SameSite::unset:
        result.setSameSitePolicy(QNetworkCookie::SameSite::Default);
        break;
    // Unlike unset, this writes an explicit SameSite=None.
    case WebCookie::SameSite::none:
        result.setSameSitePolicy(QNetworkCookie::SameSite::None);
        break;
    case WebCookie::SameSite::lax:
        result.setSameSitePolicy(QNetworkCookie::SameSite::Lax);
        break;
    case WebCookie::SameSite::strict:
        result.setSameSitePolicy(QNetworkCookie::SameSite::Strict);
        break;
    }
    return result;
}

} // namespace tarnwick::webview
