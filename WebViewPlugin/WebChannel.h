#pragma once

#include "WebViewPlugin/WebCookie.h"
#include "WebViewPlugin/WebNavigation.h"

#include <QByteArray>
#include <QCborMap>
#include <optional>

// The private channel between the program and its web helper (tarnwick-web): each message is a CBOR map
// with its type under "t", sent as a 4-byte big-endian length and the map's bytes.
namespace tarnwick::webview::channel {

// An article's page is well below this; a larger frame is a fault on the other side, never buffered.
constexpr qsizetype maxMessageBytes = 16 * 1024 * 1024;
// The descriptor the helper finds its end of the channel on.
constexpr int helperDescriptor = 3;

// One framed message; empty when the map is too large to send.
QByteArray frame(const QCborMap& message);

// Collects frames from a stream that may split or join them.
class FrameReader
{
public:
    void append(const QByteArray& bytes);
    // The next complete message, if any. A bad length, bytes that are not a CBOR map or a map without a
    // type leave the reader failed for good: the connection is to be ended.
    std::optional<QCborMap> next();
    bool failed() const { return m_failed; }

private:
    QByteArray m_buffer;
    bool m_failed = false;
};

QCborMap cookieToMap(const WebCookie& cookie);
std::optional<WebCookie> cookieFromMap(const QCborMap& map);

QString kindName(NavigationKind kind);
NavigationKind kindFromName(const QString& name);

} // namespace tarnwick::webview::channel
