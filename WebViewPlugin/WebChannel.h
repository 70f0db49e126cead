#pragma once

#include "TarnwickCore/HelperProgram.h"
#include "WebViewPlugin/WebCookie.h"
#include "WebViewPlugin/WebNavigation.h"

#include <QCborMap>
#include <optional>

// The private channel between the program and its web helper (tarnwick-web), framed as every helper's is
// (TarnwickCore/HelperProgram.h).
namespace tarnwick::webview::channel {

using helper::frame;
using helper::FrameReader;
using helper::helperDescriptor;
using helper::idOf;
using helper::maxMessageBytes;
using helper::message;
using helper::typeOf;

QCborMap cookieToMap(const WebCookie& cookie);
std::optional<WebCookie> cookieFromMap(const QCborMap& map);

QString kindName(NavigationKind kind);
NavigationKind kindFromName(const QString& name);

} // namespace tarnwick::webview::channel
