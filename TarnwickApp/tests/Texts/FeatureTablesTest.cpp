// The application keeps its texts in a table per feature folder: each must be compiled in and found by
// the lookup, in its own language, plural forms included.
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Localization.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// One entry of a table, filled in steps by readTable: the element's start adds it with its plural
// flag, then its source text becomes the key and each translation text is appended to the forms.
struct Message
{
    QString key;
    QStringList forms; // one translation, or one per plural class
    bool counted = false;
};

struct FeatureTable
{
    QString path;
    QString context;
    // Stays empty when the file can't be opened or its language text isn't a known one; the test
    // asserts on it before any lookup.
    std::optional<AppLanguage> language;
    std::vector<Message> messages;
};

// Reports no error itself: a file that can't be opened gives a table with only its path, whose
// empty context then fails the test.
FeatureTable readTable(const QString& path)
{
    FeatureTable table { path, {}, {}, {} };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"TS") {
            // "es_419" in the file, "es-419" in the settings.
            table.language = appLanguageFromString(
                xml.attributes().value(QLatin1String("language")).toString().replace(u'_', u'-'));
        } else if (xml.name() == u"name") {
            table.context = xml.readElementText();
        } else if (xml.name() == u"message") {
            table.messages.push_back({ {}, {}, xml.attributes().value(QLatin1String("numerus")) == u"yes" });
        } else if (xml.name() == u"source") {
            table.messages.back().key = xml.readElementText();
        } else if (xml.name() == u"numerusform"
            || (xml.name() == u"translation" && !table.messages.back().counted)) {
            // A counted message's translation element is passed over so that the loop reaches the
            // plural forms nested in it; readElementText would raise an error on such child
            // elements.
            table.messages.back().forms << xml.readElementText();
        }
    }
    return table;
}

// Reads the tables from the source tree, so a new feature folder is covered without a change here.
// A folder without i18n adds nothing.
std::vector<FeatureTable> featureTables()
{
    std::vector<FeatureTable> tables;
    const QDir app(QStringLiteral(TARNWICK_SOURCE_DIR "/TarnwickApp"));
    for (const QString& feature : app.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir texts(app.filePath(feature + QStringLiteral("/i18n")));
        for (const QString& name : texts.entryList({ QStringLiteral("*.ts") }, QDir::Files))
            tables.push_back(readTable(texts.filePath(name)));
    }
    return tables;
}

} // namespace

TEST(FeatureTables, EveryMessageOfEveryTableIsFoundInItsLanguage)
{
    const auto tables = featureTables();
    // Without this, a wrong source path would let the test pass having checked nothing.
    ASSERT_FALSE(tables.empty());
    const char* missing = "(missing)";
    for (const FeatureTable& table : tables) {
        SCOPED_TRACE(table.path.toStdString());
        ASSERT_EQ(table.context, QStringLiteral("Mac")) << "every feature's table keeps the one context";
        ASSERT_TRUE(table.language.has_value());
        ASSERT_FALSE(table.messages.empty());
        for (const Message& message : table.messages) {
            const QByteArray key = message.key.toUtf8();
            if (!message.counted) {
                ASSERT_EQ(message.forms.size(), 1);
                EXPECT_EQ(localizedIn(*table.language, "Mac", key.constData(), missing), message.forms[0])
                    << message.key.toStdString();
                continue;
            }
            // Both languages have two plural classes: one, and every other count.
            ASSERT_EQ(message.forms.size(), 2) << message.key.toStdString();
            for (const qint64 count : { 1, 2 }) {
                // Count 1 takes forms[0] and count 2 takes forms[1]; "%n" is then filled in, so a
                // form "%n apps" is expected back as "2 apps".
                QString expected = message.forms[count - 1];
                expected.replace(QStringLiteral("%n"), QString::number(count));
                EXPECT_EQ(localizedCountIn(*table.language, "Mac", key.constData(), missing, count), expected)
                    << message.key.toStdString() << " for " << count;
            }
        }
    }
}
