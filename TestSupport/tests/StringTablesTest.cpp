// Reads every module's string table and fails on a message that lrelease would compile into something
// other than one translation for one key: a second key inside a message loses the first one's text.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The faults of one table, one line each.
QStringList tableFaults(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("cannot be read") };
    QStringList faults;
    QSet<QString> keys;
    QXmlStreamReader xml(&file);
    QStringList sources;
    int translations = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"message") {
            sources.clear();
            translations = 0;
        } else if (xml.isStartElement() && xml.name() == u"source") {
            sources << xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"translation") {
            ++translations;
        } else if (xml.isEndElement() && xml.name() == u"message") {
            if (sources.size() != 1 || translations != 1)
                faults << QStringLiteral("message with keys [%1] and %2 translations")
                              .arg(sources.join(u", "))
                              .arg(translations);
            for (const QString& key : sources) {
                if (keys.contains(key))
                    faults << QStringLiteral("key %1 appears twice").arg(key);
                keys.insert(key);
            }
        }
    }
    if (xml.hasError())
        faults << xml.errorString();
    return faults;
}

std::vector<QString> stringTables(const QString& root)
{
    std::vector<QString> tables;
    QDirIterator it(root, { QStringLiteral("*.ts") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Build folders inside the checkout hold copies; the checkout's own folder may be named anything.
        const QString inside = QDir(root).relativeFilePath(path);
        if (inside.contains(u"/i18n/") && !inside.startsWith(u"build"))
            tables.push_back(path);
    }
    return tables;
}

} // namespace

TEST(StringTables, EveryMessageHoldsOneKeyAndOneTranslation)
{
    const auto tables = stringTables(QStringLiteral(TARNWICK_SOURCE_DIR));
    ASSERT_FALSE(tables.empty());
    for (const QString& table : tables) {
        const QStringList faults = tableFaults(table);
        EXPECT_TRUE(faults.isEmpty()) << table.toStdString() << ":\n" << faults.join(u'\n').toStdString();
    }
}
