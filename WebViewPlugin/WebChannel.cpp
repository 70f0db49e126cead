/*
 * Translates cookies and navigation kinds to and from the form in which they cross the channel
 * between the program and its web helper. Enum values travel as the strings of two tables, and
 * both directions search the same table, so a value and its name cannot drift apart. Reading a
 * cookie back refuses a map whose name or value is not a byte array, while other missing fields
 * fall back to defaults.
 */
#include "WebViewPlugin/WebChannel.h"

namespace tarnwick::webview::channel {

namespace {

// An enumerator without a row here would be left out of the map by cookieToMap() and come back as
// unset.
constexpr std::pair<WebCookie::SameSite, const char*> sameSiteNames[] = {
    { WebCookie::SameSite::unset, "unset" },
    { WebCookie::SameSite::none, "none" },
    { WebCookie::SameSite::lax, "lax" },
    { WebCookie::SameSite::strict, "strict" },
};

constexpr std::pair<NavigationKind, const char*> kindNames[] = {
    { NavigationKind::linkClicked, "link" },
    { NavigationKind::typed, "typed" },
    { NavigationKind::formSubmitted, "form" },
    { NavigationKind::backForward, "backForward" },
    { NavigationKind::reload, "reload" },
    { NavigationKind::redirect, "redirect" },
    { NavigationKind::other, "other" },
};

} // namespace

QCborMap cookieToMap(const WebCookie& cookie)
{
    QCborMap map;
    map.insert(QLatin1String("name"), cookie.name);
    map.insert(QLatin1String("value"), cookie.value);
    map.insert(QLatin1String("domain"), cookie.domain);
    map.insert(QLatin1String("path"), cookie.path);
    map.insert(QLatin1String("url"), cookie.url.toString());
    // A session cookie writes no key at all, which is how the reader tells it from one with an
    // expiry.
    if (cookie.expires.isValid())
        map.insert(QLatin1String("expires"), cookie.expires.toMSecsSinceEpoch());
    map.insert(QLatin1String("secure"), cookie.secure);
    map.insert(QLatin1String("httpOnly"), cookie.httpOnly);
    for (const auto& [value, name] : sameSiteNames)
        if (value == cookie.sameSite)
            map.insert(QLatin1String("sameSite"), QString::fromLatin1(name));
    return map;
}

std::optional<WebCookie> cookieFromMap(const QCborMap& map)
{
    if (!map.value(QLatin1String("name")).isByteArray() || !map.value(QLatin1String("value")).isByteArray())
        return std::nullopt;
    WebCookie cookie;
    cookie.name = map.value(QLatin1String("name")).toByteArray();
    cookie.value = map.value(QLatin1String("value")).toByteArray();
    cookie.domain = map.value(QLatin1String("domain")).toString();
    cookie.path = map.value(QLatin1String("path")).toString();
    cookie.url = QUrl(map.value(QLatin1String("url")).toString());
    // Without an integer here the date stays invalid, so the cookie lasts for the session only.
    if (map.value(QLatin1String("expires")).isInteger())
        cookie.expires
            = QDateTime::fromMSecsSinceEpoch(map.value(QLatin1String("expires")).toInteger(), Qt::UTC);
    cookie.secure = map.value(QLatin1String("secure")).toBool();
    cookie.httpOnly = map.value(QLatin1String("httpOnly")).toBool();
    // A missing or unknown name matches no row and leaves the field at unset.
    const QString sameSite = map.value(QLatin1String("sameSite")).toString();
    for (const auto& [value, name] : sameSiteNames)
        if (sameSite == QLatin1String(name))
            cookie.sameSite = value;
    return cookie;
}

QString kindName(NavigationKind kind)
{
    for (const auto& [value, name] : kindNames)
        if (value == kind)
            return QString::fromLatin1(name);
    return QStringLiteral("other");
}

NavigationKind kindFromName(const QString& name)
{
    for (const auto& [value, text] : kindNames)
        if (name == QLatin1String(text))
            return value;
    // A name this side does not know still gives a usable kind.
    return NavigationKind::other;
}

} // namespace tarnwick::webview::channel
