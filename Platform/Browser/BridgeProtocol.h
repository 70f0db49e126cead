#pragma once

#include "Platform/Browser/BrowserScripting.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <variant>

// The browser bridge's messages. Every hop (browser <-> host on stdin/stdout, host <-> program on the
// local socket) carries frames of a 4-byte length in native byte order, as the browsers' native
// messaging uses, followed by that many bytes of UTF-8 JSON holding one object.
namespace tarnwick::platform::bridge {

// The native-messaging host's name, as the extension asks for it and the host manifests name it.
inline constexpr auto hostName = "app.tarnwick.browser_bridge";
// The extension's id in Chromium-family browsers: derived from the public key in its manifest.
inline constexpr auto chromiumExtensionId = "homnmknhaihfljcelplacbgccjbjogmb";
// The extension's id in Firefox, set in its manifest.
inline constexpr auto firefoxExtensionId = "browser-bridge@tarnwick.app";
// File name of the host executable, installed beside the program.
inline constexpr auto hostExecutableName = "tarnwick-browser-bridge";
// File name of the program executable the host trusts, looked for beside the host executable.
inline constexpr auto programExecutableName = "tarnwick";
inline constexpr int protocolVersion = 1;

// Frames from the browser side (tab lists) may be large; requests are small. Browsers themselves
// refuse host-to-browser messages over 1 MiB.
inline constexpr qsizetype maxReplyBytes = 8 * 1024 * 1024;
inline constexpr qsizetype maxRequestBytes = 64 * 1024;
inline constexpr qsizetype maxUrlLength = 32 * 1024;

// The local socket of the running program: "$XDG_RUNTIME_DIR/tarnwick/browser-bridge".
QString socketPath();

QByteArray encodeFrame(const QJsonObject& message);

// Splits a byte stream into frame bodies. A frame longer than the bound poisons the reader: the
// stream cannot be trusted after it, and the connection must be dropped.
class FrameReader
{
public:
    explicit FrameReader(qsizetype maxBody)
        : m_maxBody(maxBody)
    { }
    void append(const QByteArray& bytes);
    // The next complete body, if any. Always empty once oversized() is true.
    std::optional<QByteArray> next();
    bool oversized() const { return m_oversized; }

private:
    qsizetype m_maxBody;
    QByteArray m_buffer;
    bool m_oversized = false;
};

enum class Operation
{
    listTabs,
    closeTab,
    frontTab,
    // Whether the extension may see private (incognito) windows. Extensions that predate it answer
    // with an error, which counts as no.
    incognitoAccess
};
QString toString(Operation op);
std::optional<Operation> operationFromString(const QString& text);

struct Request
{
    qint64 id = 0;
    Operation op = Operation::listTabs;
    // closeTab only
    int window = 0;
    int index = 0;
    QString url;

    bool operator==(const Request&) const = default;
};

QJsonObject toJson(const Request& request);
// The request, or the reason it is malformed. Unknown keys, missing keys and values of the wrong type
// or out of range are all malformed.
std::variant<Request, QString> parseRequest(const QJsonObject& object);
// The id of a message, when it has a valid one (for answering a malformed request).
std::optional<qint64> messageId(const QJsonObject& object);

// An answer to one request: the value for its operation, or the browser's error text.
struct Reply
{
    qint64 id = 0;
    std::optional<QString> error;
    QList<BrowserTab> tabs; // listTabs
    bool closed = false; // closeTab
    std::optional<BrowserTab> frontTab; // frontTab
    bool allowed = false; // incognitoAccess

    bool operator==(const Reply&) const = default;
};

QJsonObject toJson(const Reply& reply, Operation op);
// The reply to a request of that operation, or the reason it is malformed.
std::variant<Reply, QString> parseReply(const QJsonObject& object, Operation op);

// The host's first message to the program: which browser started it.
struct Hello
{
    int protocol = protocolVersion;
    QString browser; // desktop-entry id, empty when the browser is not a known one
    QString executable; // the browser process's executable

    bool operator==(const Hello&) const = default;
};

QJsonObject toJson(const Hello& hello);
std::variant<Hello, QString> parseHello(const QJsonObject& object);

// Parses a frame body as one JSON object, or answers why it is not one.
std::variant<QJsonObject, QString> parseObject(const QByteArray& body);

} // namespace tarnwick::platform::bridge
