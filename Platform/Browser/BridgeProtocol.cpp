/*
 * Encodes and checks the messages of the browser bridge without doing any I/O. An outgoing message
 * goes from its struct through toJson() to encodeFrame(); incoming bytes go through a FrameReader,
 * then parseObject(), then the parser for that kind of message. The parsers return either the
 * value or a reason for refusing it, and accept an object only with exactly the expected keys, so
 * writer and parser have to change together. A reply does not name its operation, so whoever reads
 * it must look that up from the request with the same id.
 */
#include "Platform/Browser/BridgeProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStandardPaths>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarnwick::platform::bridge {
namespace {

constexpr double maxSafeInteger = 9007199254740991.0; // the largest integer JSON readers keep exactly

// The whole number in `value` when it lies within min and max, both included. 3 and 3.0 pass; 3.5,
// the string "3" and a missing key do not. The range is checked before the cast, since converting
// a double that does not fit qint64 is undefined.
std::optional<qint64> integerIn(const QJsonValue& value, double min, double max)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < min || number > max)
        return std::nullopt;
    return qint64(number);
}

// Window and tab positions count from 1, so 0 is refused. The upper bound makes the cast to int
// lossless.
std::optional<int> position(const QJsonValue& value)
{
    const auto number = integerIn(value, 1, std::numeric_limits<int>::max());
    return number ? std::optional<int>(int(*number)) : std::nullopt;
}

bool hasExactKeys(const QJsonObject& object, std::initializer_list<const char*> keys)
{
    // Equal size plus the presence of each key rules out extra keys, because an object holds a key
    // only once. The caller must not list a key twice.
    if (object.size() != qsizetype(keys.size()))
        return false;
    for (const char* key : keys) {
        if (!object.contains(QLatin1String(key)))
            return false;
    }
    return true;
}

// Writes exactly the keys parseTab() asks for; a key added on one side alone would make each tab
// malformed.
QJsonObject tabToJson(const BrowserTab& tab)
{
    return { { QStringLiteral("window"), tab.window }, { QStringLiteral("index"), tab.index },
        { QStringLiteral("url"), tab.url } };
}

std::variant<BrowserTab, QString> parseTab(const QJsonValue& value)
{
    if (!value.isObject())
        return QStringLiteral("a tab is not an object");
    const QJsonObject object = value.toObject();
    if (!hasExactKeys(object, { "window", "index", "url" }))
        return QStringLiteral("a tab has unexpected keys");
    const auto window = position(object.value(QLatin1String("window")));
    const auto index = position(object.value(QLatin1String("index")));
    const QJsonValue url = object.value(QLatin1String("url"));
    if (!window || !index)
        return QStringLiteral("a tab position is not a positive integer");
    // size() counts UTF-16 units, so the limit does not bound the number of UTF-8 bytes the
    // address takes in a frame.
    if (!url.isString() || url.toString().size() > maxUrlLength)
        return QStringLiteral("a tab address is not a string of bounded length");
    return BrowserTab { *window, *index, url.toString() };
}

} // namespace

QString socketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/tarnwick/browser-bridge");
}

// The body {"id":1} has 8 bytes, so its frame has 12: the length 8 in the first four, then the
// body. No limit is applied here; the sender has to check the size.
QByteArray encodeFrame(const QJsonObject& message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    const quint32 length = quint32(body.size());
    QByteArray frame(sizeof length, Qt::Uninitialized);
    std::memcpy(frame.data(), &length, sizeof length); // native byte order, as the browsers use
    frame.append(body);
    return frame;
}

void FrameReader::append(const QByteArray& bytes)
{
    // After an oversized frame the position of the next length is lost, so further bytes are
    // discarded and the buffer stays empty.
    if (!m_oversized)
        m_buffer.append(bytes);
}

// One read may bring several frames or only a piece of one, so callers repeat this until it
// returns nothing. A frame of length 0 yields an empty body, which is still a value and does not
// end such a loop.
std::optional<QByteArray> FrameReader::next()
{
    if (m_oversized || m_buffer.size() < qsizetype(sizeof(quint32)))
        return std::nullopt;
    quint32 length = 0;
    std::memcpy(&length, m_buffer.constData(), sizeof length);
    // Judged as soon as the four length bytes are there, without waiting for the announced body. A
    // body of exactly m_maxBody bytes is accepted.
    if (qint64(length) > qint64(m_maxBody)) {
        m_oversized = true;
        m_buffer.clear();
        return std::nullopt;
    }
    // With a length of 5 the total is 9: a buffer of 7 bytes waits for more, while one of 12 gives
    // up the body and keeps 3 bytes as the start of the next frame.
    const qsizetype total = qsizetype(sizeof length) + qsizetype(length);
    if (m_buffer.size() < total)
        return std::nullopt;
    QByteArray body = m_buffer.mid(sizeof length, length);
    m_buffer.remove(0, total);
    return body;
}

// These spellings are part of the protocol: operationFromString() accepts them only letter for
// letter.
QString toString(Operation op)
{
    switch (op) {
    case Operation::listTabs:
        return QStringLiteral("listTabs");
    case Operation::closeTab:
        return QStringLiteral("closeTab");
    case Operation::frontTab:
        return QStringLiteral("frontTab");
    case Operation::incognitoAccess:
        return QStringLiteral("incognitoAccess");
    }
    return {};
}

std::optional<Operation> operationFromString(const QString& text)
{
    // Comparing with toString() keeps the spellings in one place. A new operation has to be added
    // to this list as well, or parseRequest() refuses it.
    for (Operation op :
        { Operation::listTabs, Operation::closeTab, Operation::frontTab, Operation::incognitoAccess }) {
        if (toString(op) == text)
            return op;
    }
    return std::nullopt;
}

QJsonObject toJson(const Request& request)
{
    QJsonObject object { { QStringLiteral("id"), request.id },
        { QStringLiteral("op"), toString(request.op) } };
    // Position and address go out only with closeTab, since parseRequest() treats them as
    // unexpected keys on the other operations.
    if (request.op == Operation::closeTab) {
        object.insert(QStringLiteral("window"), request.window);
        object.insert(QStringLiteral("index"), request.index);
        object.insert(QStringLiteral("url"), request.url);
    }
    return object;
}

std::optional<qint64> messageId(const QJsonObject& object)
{
    // Ids start at 1, so the default 0 of an unnumbered message is not valid. Above 2^53 - 1
    // neighbouring integers can share one double, and a reply could then name the wrong request.
    return integerIn(object.value(QLatin1String("id")), 1, maxSafeInteger);
}

std::variant<Request, QString> parseRequest(const QJsonObject& object)
{
    const auto id = messageId(object);
    if (!id)
        return QStringLiteral("the request has no valid id");
    const QJsonValue opValue = object.value(QLatin1String("op"));
    const auto op = opValue.isString() ? operationFromString(opValue.toString()) : std::nullopt;
    if (!op)
        return QStringLiteral("the request names no known operation");
    Request request { *id, *op, 0, 0, {} };
    // Which keys are allowed depends on the operation, so that is settled before the keys are
    // compared.
    if (*op != Operation::closeTab) {
        if (!hasExactKeys(object, { "id", "op" }))
            return QStringLiteral("the request has unexpected keys");
        return request;
    }
    if (!hasExactKeys(object, { "id", "op", "window", "index", "url" }))
        return QStringLiteral("the closeTab request has missing or unexpected keys");
    const auto window = position(object.value(QLatin1String("window")));
    const auto index = position(object.value(QLatin1String("index")));
    const QJsonValue url = object.value(QLatin1String("url"));
    if (!window || !index)
        return QStringLiteral("the closeTab position is not a positive integer");
    if (!url.isString() || url.toString().size() > maxUrlLength)
        return QStringLiteral("the closeTab address is not a string of bounded length");
    request.window = *window;
    request.index = *index;
    request.url = url.toString();
    return request;
}

QJsonObject toJson(const Reply& reply, Operation op)
{
    QJsonObject object { { QStringLiteral("id"), reply.id } };
    // An error takes the place of the value: the object then holds only id and error, the one
    // shape parseReply() accepts for it.
    if (reply.error) {
        object.insert(QStringLiteral("error"), *reply.error);
        return object;
    }
    switch (op) {
    case Operation::listTabs: {
        QJsonArray tabs;
        for (const auto& tab : reply.tabs)
            tabs.append(tabToJson(tab));
        object.insert(QStringLiteral("tabs"), tabs);
        break;
    }
    case Operation::closeTab:
        object.insert(QStringLiteral("closed"), reply.closed);
        break;
    case Operation::frontTab:
        // The key is written even without a front tab, as null, so that this answer differs from a
        // reply that lacks its value.
        object.insert(QStringLiteral("tab"),
            reply.frontTab ? QJsonValue(tabToJson(*reply.frontTab)) : QJsonValue(QJsonValue::Null));
        break;
    case Operation::incognitoAccess:
        object.insert(QStringLiteral("allowed"), reply.allowed);
        break;
    }
    return object;
}

// `op` must be the operation of the request with this id, since the reply is checked against the
// keys of that operation alone.
std::variant<Reply, QString> parseReply(const QJsonObject& object, Operation op)
{
    const auto id = messageId(object);
    if (!id)
        return QStringLiteral("the reply has no valid id");
    Reply reply;
    reply.id = *id;
    if (object.contains(QLatin1String("error"))) {
        const QJsonValue error = object.value(QLatin1String("error"));
        if (!hasExactKeys(object, { "id", "error" }) || !error.isString())
            return QStringLiteral("the error reply is malformed");
        // A long error text is cut to 500 UTF-16 units rather than refused, as it is passed on in
        // outcome details.
        reply.error = error.toString().left(500);
        return reply;
    }
    switch (op) {
    case Operation::listTabs: {
        const QJsonValue tabs = object.value(QLatin1String("tabs"));
        if (!hasExactKeys(object, { "id", "tabs" }) || !tabs.isArray())
            return QStringLiteral("the tab list reply is malformed");
        for (const QJsonValue& value : tabs.toArray()) {
            auto tab = parseTab(value);
            // One malformed tab fails the whole reply, so a partial list is not mistaken for the
            // full one.
            if (const auto* why = std::get_if<QString>(&tab))
                return *why;
            reply.tabs.append(std::get<BrowserTab>(tab));
        }
        return reply;
    }
    case Operation::closeTab: {
        const QJsonValue closed = object.value(QLatin1String("closed"));
        if (!hasExactKeys(object, { "id", "closed" }) || !closed.isBool())
            return QStringLiteral("the close reply is malformed");
        reply.closed = closed.toBool();
        return reply;
    }
    case Operation::frontTab: {
        const QJsonValue tab = object.value(QLatin1String("tab"));
        if (!hasExactKeys(object, { "id", "tab" }))
            return QStringLiteral("the front tab reply is malformed");
        // An explicit null is a valid answer that leaves frontTab empty. A missing key does not
        // get this far, because the key check has refused it.
        if (tab.isNull())
            return reply;
        auto parsed = parseTab(tab);
        if (const auto* why = std::get_if<QString>(&parsed))
            return *why;
        reply.frontTab = std::get<BrowserTab>(parsed);
        return reply;
    }
    case Operation::incognitoAccess: {
        const QJsonValue allowed = object.value(QLatin1String("allowed"));
        if (!hasExactKeys(object, { "id", "allowed" }) || !allowed.isBool())
            return QStringLiteral("the incognito access reply is malformed");
        reply.allowed = allowed.toBool();
        return reply;
    }
    }
    // Reached only when `op` holds a value outside the enum, as the cases above all return.
    return QStringLiteral("unknown operation");
}

QJsonObject toJson(const Hello& hello)
{
    return { { QStringLiteral("hello"),
        QJsonObject { { QStringLiteral("protocol"), hello.protocol },
            { QStringLiteral("browser"), hello.browser },
            { QStringLiteral("executable"), hello.executable } } } };
}

std::variant<Hello, QString> parseHello(const QJsonObject& object)
{
    const QJsonValue value = object.value(QLatin1String("hello"));
    if (!hasExactKeys(object, { "hello" }) || !value.isObject())
        return QStringLiteral("the first message is not a hello");
    const QJsonObject hello = value.toObject();
    if (!hasExactKeys(hello, { "protocol", "browser", "executable" }))
        return QStringLiteral("the hello has missing or unexpected keys");
    // Any version from 1 to 1000 parses; comparing it with protocolVersion is left to the
    // receiver, as is judging whether the browser is known.
    const auto protocol = integerIn(hello.value(QLatin1String("protocol")), 1, 1000);
    const QJsonValue browser = hello.value(QLatin1String("browser"));
    const QJsonValue executable = hello.value(QLatin1String("executable"));
    if (!protocol || !browser.isString() || !executable.isString())
        return QStringLiteral("the hello has values of the wrong type");
    return Hello { int(*protocol), browser.toString(), executable.toString() };
}

std::variant<QJsonObject, QString> parseObject(const QByteArray& body)
{
    QJsonParseError error {};
    // An empty body is not valid JSON and is refused here. A top-level array is valid but fails
    // the object check below.
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: ") + error.errorString();
    if (!document.isObject())
        return QStringLiteral("not a JSON object");
    return document.object();
}

} // namespace tarnwick::platform::bridge
