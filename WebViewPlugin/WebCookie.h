#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace tarnwick::webview {

// A cookie handed to a web session. The program itself never speaks HTTP to the site, so it keeps its
// own small value here and only the engine's plugin turns it into the engine's cookie.
struct WebCookie
{
    enum class SameSite
    {
        unset, // the browser's default
        none,
        lax,
        strict
    };

    QByteArray name;
    QByteArray value;
    // A domain sends the cookie to every host under it as well; without one only the host of `url` gets it.
    QString domain;
    QString path;
    // The page the cookie is set from.
    QUrl url;
    // Invalid: a cookie for the session only.
    QDateTime expires;
    bool secure = false;
    bool httpOnly = false;
    SameSite sameSite = SameSite::unset;

    bool operator==(const WebCookie&) const = default;
};

} // namespace tarnwick::webview
