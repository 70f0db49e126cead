/*
 * Tests the channel's framing and the cookie's way across it. A frame is a four-byte length
 * followed by one CBOR map that has a type; the tests build good frames with frame() and faulty
 * ones by hand from header(), which can announce any length.
 */
#include "WebViewPlugin/WebChannel.h"

#include <QCborValue>
#include <QtEndian>
#include <gtest/gtest.h>

namespace tarnwick::webview::channel {
namespace {

// The length in big-endian order: 3 becomes the bytes 00 00 00 03.
QByteArray header(quint32 length)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(length, bytes.data());
    return bytes;
}

QCborMap sample()
{
    return { { QLatin1String("t"), QStringLiteral("html") }, { QLatin1String("id"), 7 },
        { QLatin1String("html"), QStringLiteral("<p>Breathe</p>") } };
}

TEST(WebChannel, MessagesSplitOrJoinedArriveWholeAndInOrder)
{
    const QCborMap second { { QLatin1String("t"), QStringLiteral("close") }, { QLatin1String("id"), 7 } };
    const QByteArray stream = frame(sample()) + frame(second);
    FrameReader reader;
    // A byte at a time: nothing comes out before a message is complete.
    std::vector<QCborMap> read;
    for (char byte : stream) {
        reader.append(QByteArray(1, byte));
        while (std::optional<QCborMap> next = reader.next())
            read.push_back(*next);
    }
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], sample());
    EXPECT_EQ(read[1], second);
    EXPECT_FALSE(reader.failed());
}

TEST(WebChannel, MalformedInputFailsTheReaderForGood)
{
    // 0xff is CBOR's "break" code, which cannot stand outside an item of indefinite length.
    const QByteArray notCbor = "\xff\xff\xff";
    // Holds the single integer 42: valid CBOR, but not a map.
    const QByteArray array = QCborValue(42).toCbor();
    const QByteArray untyped = QCborValue(QCborMap { { QLatin1String("id"), 1 } }).toCbor();
    const QByteArray trailing = sample().toCborValue().toCbor() + QByteArray(1, '\0');
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "empty frame", header(0) },
        { "longer than allowed, refused before its body", header(maxMessageBytes + 1) },
        { "length near 4 GB", header(0xFFFFFFFFu) },
        { "not CBOR", header(notCbor.size()) + notCbor },
        { "not a map", header(array.size()) + array },
        { "a map without a type", header(untyped.size()) + untyped },
        { "bytes after the map", header(trailing.size()) + trailing },
    };
    for (const auto& [name, bytes] : cases) {
        FrameReader reader;
        // A good message follows each fault, so a reader that skipped the bad frame and went on
        // would be caught. The oversized lengths must fail at once; a reader waiting for the body
        // would not report failed().
        reader.append(bytes + frame(sample()));
        EXPECT_FALSE(reader.next().has_value()) << name;
        EXPECT_TRUE(reader.failed()) << name;
        // Nothing after the fault is read, whatever follows.
        reader.append(frame(sample()));
        EXPECT_FALSE(reader.next().has_value()) << name;
    }
}

TEST(WebChannel, AMessageTooLargeIsNotFramed)
{
    QCborMap huge = sample();
    // The text alone fills the limit at one byte a character, so the keys and other fields push
    // the message over it.
    huge.insert(QLatin1String("html"), QString(maxMessageBytes, u'a'));
    EXPECT_TRUE(frame(huge).isEmpty());
}

TEST(WebChannel, TheCookieCrossesWhole)
{
    WebCookie cookie { .name = "pobbi_session",
        .value = "a=b;c",
        .domain = QStringLiteral("packs.example.com"),
        .path = QStringLiteral("/"),
        .url = QUrl(QStringLiteral("https://packs.example.com/")),
        .expires = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5), Qt::UTC),
        .secure = true,
        .httpOnly = true,
        .sameSite = WebCookie::SameSite::lax };
    // Equality compares every field, so one lost in either direction fails the test.
    EXPECT_EQ(cookieFromMap(cookieToMap(cookie)), cookie);
    cookie.expires = {};
    cookie.sameSite = WebCookie::SameSite::strict;
    // Host-only: no domain, only the page it is set from.
    cookie.domain.clear();
    EXPECT_EQ(cookieFromMap(cookieToMap(cookie)), cookie);
    // A text is refused where bytes are expected, and the value is missing too.
    EXPECT_EQ(
        cookieFromMap(QCborMap { { QLatin1String("name"), QStringLiteral("not bytes") } }), std::nullopt);
}

} // namespace
} // namespace tarnwick::webview::channel
