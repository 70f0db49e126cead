// The desktop entry scripts/run installs for this checkout, read back as a launcher reads it.
#include "Platform/DesktopEntries/DesktopEntry.h"
#include "Platform/Workspace/DesktopEntryIndex.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

// The entry scripts/run writes for a program at `program`; empty when the script refused it.
QByteArray runScriptEntry(const QString& program)
{
    const QString source = QStringLiteral(TARNWICK_SOURCE_DIR);
    QProcess bash;
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("-c"),
            QStringLiteral("source \"$1/scripts/desktop-entry-quoting.sh\" && "
                           "desktop_entry_for \"$1/Tarnwick_Mac/desktop/tarnwick.desktop\" \"$2\""),
            QStringLiteral("bash"), source, program });
    if (!bash.waitForFinished(10000) || bash.exitCode() != 0)
        return {};
    return bash.readAllStandardOutput();
}

} // namespace

TEST(RunScriptEntry, TheProgramPathIsQuotedSoTheEntryNamesItExactly)
{
    const QString paths[] = {
        QStringLiteral("/home/ana/src/tarnwick/build-run/BrowserBridge/tarnwick"),
        QStringLiteral("/home/ana/my projects/tarnwick/tarnwick"),
        QStringLiteral("/home/ana/it's \"odd\" $HOME `id` & | ; 100%/back\\slash/tarnwick"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QString problem;
        const auto entry = DesktopEntry::parse(runScriptEntry(path), &problem);
        ASSERT_TRUE(entry) << problem.toStdString();
        const QString exec = entry->string(QStringLiteral("Exec")).value_or(QString());
        // A literal percent sign is written doubled; the one field code stays last.
        EXPECT_EQ(
            DesktopEntryIndex::execProgram(exec).replace(QStringLiteral("%%"), QStringLiteral("%")), path);
        EXPECT_TRUE(exec.endsWith(QStringLiteral("\" %u"))) << exec.toStdString();
        EXPECT_FALSE(exec.contains(QStringLiteral("100%/"))) << "a single % would start a field code";
        EXPECT_EQ(entry->string(QStringLiteral("TryExec")), path);
    }
    EXPECT_TRUE(runScriptEntry(QStringLiteral("/tmp/line\nbreak/tarnwick")).isEmpty());
}
