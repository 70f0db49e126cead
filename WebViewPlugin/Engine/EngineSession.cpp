#include "WebViewPlugin/Engine/EngineSession.h"

#include "WebViewPlugin/Engine/EngineCookie.h"

#include <QWebEngineCookieStore>

namespace tarnwick::webview {

EngineSession::EngineSession(const WebCookie& cookie)
    : m_profile(new QWebEngineProfile())
{
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    // The store applies its changes in order, so the cookie is in place before any page of this profile
    // is requested.
    m_profile->cookieStore()->setCookie(toNetworkCookie(cookie), cookie.url);
}

EngineSession::~EngineSession()
{
    // A view that still shows a page of the profile must go first; views are deleted with their widgets
    // and hold the session, so this runs after them.
    m_profile->deleteLater();
}

} // namespace tarnwick::webview
