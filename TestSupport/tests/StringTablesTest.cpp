// Reads every module's string table and fails on a message that lrelease would compile into something
// other than one translation for one key: a second key inside a message loses the first one's text. A
// module may split a table into a file per feature; a key in two of them would give one text at random.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct TableFile
{
    QString language;
    QString context;
    QStringList keys;
    QStringList faults; // one line each
};

TableFile readTable(const QString& path)
{
    TableFile table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.faults << QStringLiteral("cannot be read");
        return table;
    }
    QStringList& faults = table.faults;
    QSet<QString> keys;
    QXmlStreamReader xml(&file);
    QStringList sources;
    int translations = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"TS") {
            table.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.isStartElement() && xml.name() == u"name") {
            table.context = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"message") {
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
                table.keys << key;
            }
        }
    }
    if (xml.hasError())
        faults << xml.errorString();
    return table;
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
        const QStringList faults = readTable(table).faults;
        EXPECT_TRUE(faults.isEmpty()) << table.toStdString() << ":\n" << faults.join(u'\n').toStdString();
    }
}

TEST(StringTables, AKeyIsInOneFileOfItsTableAndLanguage)
{
    QHash<QString, QString> fileOfKey; // "<context> <language> <key>" to the file holding it
    for (const QString& path : stringTables(QStringLiteral(TARNWICK_SOURCE_DIR))) {
        const TableFile table = readTable(path);
        for (const QString& key : table.keys) {
            const QString where = table.context + u' ' + table.language + u' ' + key;
            const auto first = fileOfKey.constFind(where);
            EXPECT_EQ(first, fileOfKey.constEnd())
                << key.toStdString() << " is in " << first->toStdString() << " and " << path.toStdString();
            fileOfKey.insert(where, path);
        }
    }
}
