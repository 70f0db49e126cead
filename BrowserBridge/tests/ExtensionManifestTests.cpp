/*
 * Holds the browser extension's files to the constants the native side is built with, so that
 * neither can change alone. One test reads the manifest and compares the ids for both browsers and
 * the permission list; the other looks for the host's name in the background script. Both read
 * from the folder that the TARNWICK_BRIDGE_EXTENSION macro names.
 */
#include "Platform/Browser/BridgeProtocol.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace bridge = tarnwick::platform::bridge;

namespace {

QByteArray readExtensionFile(const char* name)
{
    QFile file(QStringLiteral(TARNWICK_BRIDGE_EXTENSION "/") + QLatin1String(name));
    // ASSERT_TRUE needs a function returning void, so a file that does not open is recorded here
    // and reads as empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Chromium's id for an unpacked extension with a "key": the first 16 bytes of the SHA-256 of the
// public key, each hex digit written as a letter from 'a' to 'p'.
QString chromiumIdOf(const QByteArray& publicKeyDer)
{
    const QByteArray hex
        = QCryptographicHash::hash(publicKeyDer, QCryptographicHash::Sha256).toHex().left(32);
    QString id;
    // Each digit is read in base 16 and added to 'a': '0' gives 'a', '9' gives 'j', 'f' gives 'p'.
    for (char digit : hex)
        id.append(QLatin1Char(char('a' + QByteArray(1, digit).toInt(nullptr, 16))));
    return id;
}

TEST(ExtensionManifest, PinsTheIdsTheHostManifestsAllow)
{
    const QJsonObject manifest = QJsonDocument::fromJson(readExtensionFile("manifest.json")).object();
    EXPECT_EQ(manifest.value(QLatin1String("manifest_version")).toInt(), 3);
    const QByteArray key = QByteArray::fromBase64(manifest.value(QLatin1String("key")).toString().toLatin1());
    // Without a key the hash of no bytes would still give a well-formed id, so the test stops
    // here.
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(chromiumIdOf(key), QLatin1String(bridge::chromiumExtensionId));
    EXPECT_EQ(manifest.value(QLatin1String("browser_specific_settings"))
                  .toObject()
                  .value(QLatin1String("gecko"))
                  .toObject()
                  .value(QLatin1String("id"))
                  .toString(),
        QLatin1String(bridge::firefoxExtensionId));
    // Arrays compare in order, so moving a permission fails just as adding one does.
    EXPECT_EQ(manifest.value(QLatin1String("permissions")).toArray(),
        (QJsonArray { QStringLiteral("tabs"), QStringLiteral("nativeMessaging"), QStringLiteral("alarms") }));
}

TEST(ExtensionManifest, TheBackgroundAsksForTheHostByItsName)
{
    const QByteArray quotedName = QByteArray("'") + QByteArray(bridge::hostName) + QByteArray("'");
    EXPECT_TRUE(readExtensionFile("background.js").contains(quotedName));
}

} // namespace
