/*
 * Checks how a window is traced to its desktop entry. Each test writes small .desktop files into
 * user and system folders below a temporary directory, builds an index over them and looks entries
 * up by id or by a window's instance, class and executable. Folders are given in order of
 * precedence, user before system. The last two tests cover the helpers that take the program out
 * of an Exec line and make up an identifier when no entry fits.
 */
#include "Platform/Workspace/DesktopEntryIndex.h"

#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/time.h>

using namespace tarnwick::platform;

namespace {

class DesktopEntryIndexTest : public tarnwick::test::TempDirTest
{
protected:
    // Creates missing parent folders, so a test can name a nested path directly. A failed
    // assertion here ends this function but not the calling test.
    void write(const QString& relative, const QByteArray& text)
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QString user() const { return path(QStringLiteral("user")); }
    QString system() const { return path(QStringLiteral("system")); }
};

TEST_F(DesktopEntryIndexTest, FindsTheEntryOfAWindowInOrder)
{
    write(QStringLiteral("system/org.example.Editor.desktop"),
        "[Desktop Entry]\nType=Application\nName=Editor\nName[es]=Editor ES\nExec=/bin/sh %F\n");
    // The id is made from the path below the folder, with a dash for the separator:
    // vendor/viewer.desktop becomes vendor-viewer.
    write(QStringLiteral("system/vendor/viewer.desktop"),
        "[Desktop Entry]\nType=Application\nName=Viewer\nStartupWMClass=ViewWin\nExec=viewer\n");
    write(QStringLiteral("system/other.desktop"),
        "[Desktop Entry]\nType=Application\nName=Other\nExec=/nowhere/x\n");
    // The locale es_MX has no name of its own in the entry, so the name falls back to the plain
    // language, Name[es].
    const DesktopEntryIndex index({ user(), system() }, QStringLiteral("es_MX"));

    struct Case
    {
        QString instance, wmClass, executable, id;
    };
    // The rows follow the order of the search. StartupWMClass is compared with the class and the
    // instance and wins over ids: in the second row the class Other also fits other.desktop, yet
    // the viewer is found. Next come ids, regardless of case, then the program in Exec. /bin/true
    // belongs to no entry, so the last row finds nothing.
    const Case cases[] = {
        { QStringLiteral("viewer"), QStringLiteral("ViewWin"), {}, QStringLiteral("vendor-viewer") },
        { QStringLiteral("ViewWin"), QStringLiteral("Other"), {}, QStringLiteral("vendor-viewer") },
        { QStringLiteral("x"), QStringLiteral("ORG.EXAMPLE.EDITOR"), {},
            QStringLiteral("org.example.Editor") },
        { QStringLiteral("x"), QStringLiteral("Y"), QStringLiteral("/bin/sh"),
            QStringLiteral("org.example.Editor") },
        { QStringLiteral("x"), QStringLiteral("Y"), QStringLiteral("/bin/true"), {} },
    };
    for (const Case& c : cases) {
        const auto entry = index.match(c.instance, c.wmClass, c.executable);
        EXPECT_EQ(entry ? entry->id : QString(), c.id) << qPrintable(c.wmClass);
    }
    EXPECT_EQ(index.entry(QStringLiteral("org.example.Editor"))->name, QStringLiteral("Editor ES"));
}

TEST_F(DesktopEntryIndexTest, EarlierFoldersHideLaterOnesAndHiddenEntriesHideTheirId)
{
    write(QStringLiteral("user/a.desktop"), "[Desktop Entry]\nType=Application\nName=Mine\n");
    write(QStringLiteral("system/a.desktop"), "[Desktop Entry]\nType=Application\nName=System\n");
    write(QStringLiteral("user/b.desktop"), "[Desktop Entry]\nType=Application\nHidden=true\nName=B\n");
    write(QStringLiteral("system/b.desktop"), "[Desktop Entry]\nType=Application\nName=B\n");
    write(QStringLiteral("system/link.desktop"), "[Desktop Entry]\nType=Link\nName=L\n");
    const DesktopEntryIndex index({ user(), system() });
    EXPECT_EQ(index.entry(QStringLiteral("a"))->name, QStringLiteral("Mine"));
    // The user's hidden entry takes the id with it, so the visible one in the system folder must
    // not show through.
    EXPECT_FALSE(index.entry(QStringLiteral("b")));
    // Entries of a type other than Application are not indexed.
    EXPECT_FALSE(index.entry(QStringLiteral("link")));
}

TEST_F(DesktopEntryIndexTest, ASlightlyBrokenEntryStillNamesItsWindows)
{
    // Refused by the installed-applications list, but the window is still the user's copy.
    write(QStringLiteral("user/editor.desktop"),
        "[Desktop Entry]\nType=Application\nName=Mine\nName=Again\nstray text\nStartupWMClass=Ed\n");
    write(QStringLiteral("system/editor.desktop"), "[Desktop Entry]\nType=Application\nName=System\n");
    // Of two files with one id, the one nearer the folder decides it.
    write(QStringLiteral("system/a/b.desktop"), "[Desktop Entry]\nType=Application\nName=Deep\n");
    // Both a/b.desktop and a-b.desktop give the id a-b.
    write(QStringLiteral("system/a-b.desktop"), "[Desktop Entry]\nType=Application\nName=Near\n");
    const DesktopEntryIndex index({ user(), system() });
    const auto editor = index.match(QStringLiteral("ed"), QStringLiteral("Ed"), {});
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->id, QStringLiteral("editor"));
    // The first of the two Name lines counts, and the stray text does not stop StartupWMClass
    // after it from being read.
    EXPECT_EQ(editor->name, QStringLiteral("Mine"));
    EXPECT_EQ(index.entry(QStringLiteral("a-b"))->name, QStringLiteral("Near"));
}

TEST_F(DesktopEntryIndexTest, AnExecutableSharedByTwoEntriesNamesNone)
{
    // One entry gives the program as a bare sh and the other as /bin/sh. Since the same executable
    // fits both, match() gives no entry instead of picking one.
    write(
        QStringLiteral("system/one.desktop"), "[Desktop Entry]\nType=Application\nName=1\nExec=sh -c one\n");
    write(QStringLiteral("system/two.desktop"),
        "[Desktop Entry]\nType=Application\nName=2\nExec=/bin/sh -c two\n");
    const DesktopEntryIndex index({ system() });
    EXPECT_FALSE(index.match({}, {}, QStringLiteral("/bin/sh")));
}

TEST_F(DesktopEntryIndexTest, ReadsAgainWhenAFolderChanges)
{
    // The folder exists before the index is built, so the refresh later sees a changed folder and
    // not a new one.
    QDir().mkpath(system());
    DesktopEntryIndex index({ system() });
    EXPECT_FALSE(index.entry(QStringLiteral("late")));
    write(QStringLiteral("system/late.desktop"), "[Desktop Entry]\nType=Application\nName=Late\n");
    // Folder times have a coarse grain on some file systems; move the stamp back to be sure it differs.
    const timeval past[2] = { { 1000, 0 }, { 1000, 0 } };
    ASSERT_EQ(::utimes(QFile::encodeName(system()).constData(), past), 0);
    index.refreshIfChanged();
    EXPECT_TRUE(index.entry(QStringLiteral("late")));
}

TEST(DesktopEntryExec, ProgramOfAnExecLine)
{
    // Arguments and field codes after the program are dropped. Quotes are removed and escapes
    // inside them resolved, so a path with spaces stays whole. A leading env is skipped together
    // with its assignments, which makes /usr/bin/app the program in the fourth row. A blank line
    // gives an empty string.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("firefox %u"), QStringLiteral("firefox") },
        { QStringLiteral("\"/opt/My App/run\" --x"), QStringLiteral("/opt/My App/run") },
        { QStringLiteral("\"/opt/a \\\"b\\\"/run\""), QStringLiteral("/opt/a \"b\"/run") },
        { QStringLiteral("env GDK_BACKEND=x11 LANG=C /usr/bin/app %F"), QStringLiteral("/usr/bin/app") },
        { QStringLiteral("  "), QString() },
    };
    for (const auto& [exec, program] : cases)
        EXPECT_EQ(DesktopEntryIndex::execProgram(exec), program) << qPrintable(exec);
}

TEST(DesktopEntryExec, FallbackIdentifier)
{
    // The window class is turned to lower case, XTerm giving xterm.
    EXPECT_EQ(fallbackIdentifier(QStringLiteral("XTerm"), QStringLiteral("/usr/bin/xterm")),
        QStringLiteral("xterm"));
    // Without a class, the last part of the executable's path is used; with neither, the result is
    // empty.
    EXPECT_EQ(fallbackIdentifier({}, QStringLiteral("/opt/tool/bin/tool")), QStringLiteral("tool"));
    EXPECT_EQ(fallbackIdentifier({}, {}), QString());
}

} // namespace
