/*
 * Tests that a login item writes, reads and removes its autostart entry, and that the program path
 * in it survives quoting. The fixture keeps the entry in a temporary folder, so the autostart
 * folder of whoever runs the tests is not touched. One test checks state() against entries written
 * by hand; the text tests feed the generated entry back through a parser or have GLib's gio start
 * a real script from it.
 */
#include "Platform/Autostart/XdgLoginItem.h"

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

using State = LoginItem::State;

class XdgLoginItemTest : public ::testing::Test
{
protected:
    QTemporaryDir config;
    QString folder() const { return config.filePath(QStringLiteral("autostart")); }
    // Declared after `config`, because its initialiser calls folder(), which needs the temporary
    // directory.
    XdgLoginItem item { QStringLiteral("/opt/tarnwick/bin/tarnwick"), QStringLiteral("app.example.id"),
        folder() };

    // Replaces an earlier entry, since WriteOnly truncates, and closes the file on return, so
    // state() reads the whole text. The folder has to be made first: `config` creates just its
    // parent.
    void writeEntry(const QByteArray& text) const
    {
        QDir().mkpath(folder());
        QFile file(item.entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(XdgLoginItemTest, EnablingWritesABackgroundEntryAndDisablingRemovesIt)
{
    EXPECT_EQ(item.entryPath(), folder() + QStringLiteral("/app.example.id.desktop"));
    EXPECT_EQ(item.state(), State::disabled);

    ASSERT_TRUE(item.setEnabled(true)); // makes the missing folder
    EXPECT_EQ(item.state(), State::enabled);
    QFile file(item.entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(file.readAll());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->string(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(
        entry->string(QStringLiteral("Exec")), QStringLiteral("/opt/tarnwick/bin/tarnwick --background"));

    ASSERT_TRUE(item.setEnabled(true)); // again: replaces the entry
    ASSERT_TRUE(item.setEnabled(false));
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_EQ(item.state(), State::disabled);
    EXPECT_TRUE(item.setEnabled(false)); // nothing left to remove
}

TEST_F(XdgLoginItemTest, ReadsTheDesktopsOwnSwitchesAndAnUnreadableEntryAsUnknown)
{
    // A present file is not enough for enabled: Hidden=true or the GNOME key set to false switches
    // it off. Text without a group, or with the same key twice, gives unknown.
    const std::pair<QByteArray, State> cases[] = {
        { "[Desktop Entry]\nType=Application\nExec=x\n", State::enabled },
        { "[Desktop Entry]\nType=Application\nExec=x\nHidden=true\n", State::disabled },
        { "[Desktop Entry]\nType=Application\nExec=x\nX-GNOME-Autostart-enabled=false\n", State::disabled },
        { "[Desktop Entry]\nType=Application\nExec=x\nHidden=false\n", State::enabled },
        { "not an entry\n", State::unknown },
        { "[Desktop Entry]\nName=a\nName=b\n", State::unknown },
    };
    for (const auto& [text, state] : cases) {
        writeEntry(text);
        EXPECT_EQ(item.state(), state) << text.constData();
    }
}

TEST_F(XdgLoginItemTest, FailuresAnswerFalse)
{
    // The folder's place is taken by a file.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(item.setEnabled(true));

    // Here the folder exists, so the refusal comes from the path itself: relative, holding a
    // newline, or empty.
    for (const QString& path : { QStringLiteral("relative/tarnwick"), QStringLiteral("/a\nb"), QString() })
        EXPECT_FALSE(XdgLoginItem(path, QStringLiteral("id"), config.path()).setEnabled(true))
            << qPrintable(path);
    EXPECT_FALSE(QFile::exists(config.filePath(QStringLiteral("id.desktop"))));
}

TEST(XdgLoginItemText, ProgramPathsSurviveTheExecSyntax)
{
    for (const QString& path : { QStringLiteral("/usr/bin/tarnwick"), QStringLiteral("/home/a b/it's/t"),
             QStringLiteral("/x/\"q\" $HOME `c` \\back"), QStringLiteral("/x/100% done/t"),
             QStringLiteral("/x/ñandú/t;|&") }) {
        // A round trip: the path must come back unchanged after it was written into an entry,
        // parsed and taken out of Exec.
        const std::optional<DesktopEntry> entry = DesktopEntry::parse(XdgLoginItem::entryText(path));
        ASSERT_TRUE(entry) << qPrintable(path);
        QString exec = entry->string(QStringLiteral("Exec")).value_or(QString());
        EXPECT_TRUE(exec.endsWith(QStringLiteral(" --background"))) << qPrintable(exec);
        // Exec writes a literal percent sign as `%%`: `/x/100% done/t` holds `100%%` in the entry,
        // and this restores `100%` before execProgram() picks out the program.
        exec.replace(QStringLiteral("%%"), QStringLiteral("%"));
        EXPECT_EQ(DesktopEntryIndex::execProgram(exec), path) << qPrintable(exec);
    }
    EXPECT_TRUE(XdgLoginItem::entryText(QStringLiteral("/x/50%=half/t")).isEmpty())
        << "env, which goes first for a path holding %, would take it for a variable";
}

TEST(XdgLoginItemText, GLibLoadsTheEntryOfAPathHoldingAPercentSignAndStartsThatProgram)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "GLib's gio tool is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Puts quotes, spaces, a dollar sign and `%u`, which Exec would otherwise treat as a field
    // code, into one path. Its slash makes the first part a folder, which is created next.
    const QString program = dir.filePath(QStringLiteral("it's \"odd\" 100%u $HOME/tar nwick"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
    {
        // The block closes the script before it is launched; Linux refuses to execute a file that
        // is open for writing.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writes to a `.part` file and renames it, so once `ran` exists its content is complete.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$TARNWICK_TEST_RAN.part\"\n"
                     "mv \"$TARNWICK_TEST_RAN.part\" \"$TARNWICK_TEST_RAN\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    XdgLoginItem item(
        program, QStringLiteral("app.tarnwick.desktop"), dir.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(item.setEnabled(true));
    const QString ran = dir.filePath(QStringLiteral("ran"));
    QProcess launch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARNWICK_TEST_RAN"), ran);
    launch.setProcessEnvironment(environment);
    launch.start(gio, { QStringLiteral("launch"), item.entryPath() });
    ASSERT_TRUE(launch.waitForFinished(30000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    // gio can return before the program it launched has run, so its exit code alone says nothing
    // about the script.
    ASSERT_TRUE(tarnwick::test::waitUntil([&] { return QFile::exists(ran); }));
    QFile out(ran);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // `$0` comes first, then a line for each argument: the odd path and --background, with nothing
    // added or split.
    EXPECT_EQ(QString::fromUtf8(out.readAll()), program + QStringLiteral("\n--background\n"));
}

} // namespace
