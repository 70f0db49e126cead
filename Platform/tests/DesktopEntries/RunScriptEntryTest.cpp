// The desktop entry scripts/run installs for this checkout, read back as a launcher reads it.
#include "Platform/DesktopEntries/DesktopEntry.h"
#include "Platform/Workspace/DesktopEntryIndex.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

// The entry scripts/run writes for a program at `program`; empty when the script refused it.
QByteArray runScriptEntry(const QString& program)
{
    // The root of the source tree, passed in as a macro when the test is built.
    const QString source = QStringLiteral(TARNWICK_SOURCE_DIR);
    QProcess bash;
    // The first argument after the command text becomes $0, which makes the source folder $1 and
    // the program $2. Passing the path as an argument, not as part of the command, keeps this
    // shell from reading its quotes, dollar signs and backticks.
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("-c"),
            QStringLiteral("source \"$1/scripts/desktop-entry-quoting.sh\" && "
                           "desktop_entry_for \"$1/TarnwickApp/desktop/tarnwick.desktop\" \"$2\""),
            QStringLiteral("bash"), source, program });
    // A bash that does not start, takes over ten seconds or exits with an error gives the same
    // empty result as a refusal.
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
        // Should the script refuse the path, the empty text fails strict parsing and the assertion
        // below stops the test.
        const auto entry = DesktopEntry::parse(runScriptEntry(path), &problem);
        ASSERT_TRUE(entry) << problem.toStdString();
        const QString exec = entry->string(QStringLiteral("Exec")).value_or(QString());
        // A literal percent sign is written doubled; the one field code stays last.
        EXPECT_EQ(
            DesktopEntryIndex::execProgram(exec).replace(QStringLiteral("%%"), QStringLiteral("%")), path);
        // The closing quote comes before the field code, so %u stands outside the quoted program
        // path.
        EXPECT_TRUE(exec.endsWith(QStringLiteral("\" %u"))) << exec.toStdString();
        // For the third path the line should hold 100%%/, which does not contain 100%/.
        EXPECT_FALSE(exec.contains(QStringLiteral("100%/"))) << "a single % would start a field code";
        // TryExec is a plain path, with neither the quoting nor the doubled percent sign of Exec.
        EXPECT_EQ(entry->string(QStringLiteral("TryExec")), path);
    }
    // A value ends with its line, so a path holding a line break cannot be written and is refused.
    EXPECT_TRUE(runScriptEntry(QStringLiteral("/tmp/line\nbreak/tarnwick")).isEmpty());
    // env, which goes first for a path holding %, would take the path for a variable.
    EXPECT_TRUE(runScriptEntry(QStringLiteral("/tmp/50%=half/tarnwick")).isEmpty());
}

TEST(RunScriptEntry, GLibLoadsTheEntryOfAPathHoldingAPercentSignAndStartsThatProgram)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "GLib's gio tool is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Holds %u itself, which the launcher would replace with the address if the percent sign were
    // not escaped.
    const QString program = dir.filePath(QStringLiteral("it's \"odd\" 100%u $HOME/tar nwick"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
    {
        // The scope closes the file, so its text is written out and no writer holds it open when
        // it is run.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writes its own path and each argument on a line of their own. The move at the end makes
        // the awaited file appear only when it is complete.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$TARNWICK_TEST_RAN.part\"\n"
                     "mv \"$TARNWICK_TEST_RAN.part\" \"$TARNWICK_TEST_RAN\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString entryPath = dir.filePath(QStringLiteral("app.tarnwick.desktop.desktop"));
    {
        QFile entry(entryPath);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(runScriptEntry(program));
    }
    const QString ran = dir.filePath(QStringLiteral("ran"));
    QProcess launch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Reaches the script through gio, which hands its environment on to the program it starts.
    environment.insert(QStringLiteral("TARNWICK_TEST_RAN"), ran);
    launch.setProcessEnvironment(environment);
    launch.start(gio, { QStringLiteral("launch"), entryPath, QStringLiteral("tarnwick-mac://open?a=1%20b") });
    ASSERT_TRUE(launch.waitForFinished(30000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    // The exit code of gio tells of the launch, not that the program has finished, so the test
    // waits for the script's file.
    ASSERT_TRUE(tarnwick::test::waitUntil([&] { return QFile::exists(ran); }));
    QFile out(ran);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The program has to see its exact path and the address as its one argument, with %20 left as
    // it is.
    EXPECT_EQ(QString::fromUtf8(out.readAll()), program + QStringLiteral("\ntarnwick-mac://open?a=1%20b\n"));
}
