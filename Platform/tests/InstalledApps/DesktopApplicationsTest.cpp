/*
 * Checks how .desktop files become applications: scanning folders, reading one file by path,
 * finding one by id, deriving ids, and building the folder list from the XDG variables. The
 * fixture writes small entries below a temporary folder, with a user folder ahead of a system one,
 * and that order decides which copy of an id counts. A scan is described by its folders, a locale
 * for translated names and one id to leave out. The last test changes the process environment and
 * puts it back at its end.
 */
#include "Platform/InstalledApps/DesktopApplications.h"

#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

QByteArray application(const QByteArray& name, const QByteArray& more = {})
{
    // Plain bytes are joined without any conversion, so a test can put invalid UTF-8 into a name.
    // Extra lines land in the same group and bring their own line ends.
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + more;
}

class DesktopApplicationsTest : public tarnwick::test::TempDirTest
{
protected:
    void write(const QString& relative, const QByteArray& text)
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    // The order matters: the user's folder has to come before the system's for its copies to win.
    QStringList folders() const { return { path(QStringLiteral("user")), path(QStringLiteral("system")) }; }

    // Joins id and name into one string per application, so a single list comparison checks both
    // of them and the order.
    static QStringList idsAndNames(const QList<DesktopApplication>& applications)
    {
        QStringList out;
        for (const auto& app : applications)
            out << app.id + QStringLiteral(": ") + app.name;
        return out;
    }
};

TEST_F(DesktopApplicationsTest, ListsEachApplicationOnceSortedByName)
{
    // The user's folder comes first: its copies change or hide the system's entries.
    write(QStringLiteral("user/org.example.Editor.desktop"), application("My Editor"));
    write(QStringLiteral("system/org.example.Editor.desktop"), application("System Editor"));
    // Hidden=true takes the id out altogether: the system's copy written next must not step in for
    // it.
    write(QStringLiteral("user/removed.desktop"), application("Removed", "Hidden=true\n"));
    write(QStringLiteral("system/removed.desktop"), application("Removed by the user"));
    // Name stands before the group header, so the group itself is empty. Unlike a hidden entry,
    // such a file does not claim the id, and the system's copy is listed.
    write(QStringLiteral("user/broken.desktop"), "Name=Broken\n[Desktop Entry]\n");
    write(QStringLiteral("system/broken.desktop"), application("Broken copy replaced"));
    // Sub-folders give ids joined with '-'.
    write(QStringLiteral("system/vendor/viewer.desktop"), application("viewer"));
    write(QStringLiteral("system/zoom.desktop"), application("zoom", "Icon=zoom\n"));
    write(QStringLiteral("system/zebra.desktop"), application("Zebra"));
    // The scan asks for es_419. There is no Name[es_419], so the plain language es is tried and
    // gives Calendario.
    write(QStringLiteral("system/cal.desktop"), application("Calendar", "Name[es]=Calendario\n"));
    // Equal names keep folder order, whatever their ids.
    write(QStringLiteral("user/twin-b.desktop"), application("Twin"));
    write(QStringLiteral("system/twin-a.desktop"), application("twin"));
    // Left out.
    write(QStringLiteral("system/app.tarnwick.desktop.desktop"), application("Tarnwick"));
    write(QStringLiteral("system/settings-panel.desktop"), application("Panel", "NoDisplay=true\n"));
    // "yes" is neither true nor false, and the entry is still left out rather than shown.
    write(QStringLiteral("system/odd-flag.desktop"), application("Odd", "NoDisplay=yes\n"));
    write(QStringLiteral("system/link.desktop"),
        "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\n");
    write(QStringLiteral("system/no-type.desktop"), "[Desktop Entry]\nName=No type\n");
    write(QStringLiteral("system/no-name.desktop"), "[Desktop Entry]\nType=Application\n");
    // The byte E9 followed by a line end is not valid UTF-8, and the entry is left out instead of
    // being listed with a damaged name.
    write(QStringLiteral("system/latin1.desktop"), application("Caf\xE9"));
    // The text is a valid entry; only the file's ending keeps it out.
    write(QStringLiteral("system/readme.txt"), application("Not an entry"));

    // The third value is the id to leave out. The file app.tarnwick.desktop.desktop loses only its
    // last ending, which gives exactly this id.
    const auto applications = scanDesktopApplications(
        { folders(), QStringLiteral("es_419"), QStringLiteral("app.tarnwick.desktop") });

    // Sorting ignores case: by byte value "Zebra" would come before "twin" and "viewer". "Twin"
    // and "twin" therefore tie, and twin-b stays first because the user's folder is read first.
    EXPECT_EQ(idsAndNames(applications),
        (QStringList {
            QStringLiteral("broken: Broken copy replaced"),
            QStringLiteral("cal: Calendario"),
            QStringLiteral("org.example.Editor: My Editor"),
            QStringLiteral("twin-b: Twin"),
            QStringLiteral("twin-a: twin"),
            QStringLiteral("vendor-viewer: viewer"),
            QStringLiteral("zebra: Zebra"),
            QStringLiteral("zoom: zoom"),
        }));
    // An ASSERT, since the indexes up to 7 below need all eight entries.
    ASSERT_EQ(applications.size(), 8);
    EXPECT_EQ(applications[7].icon, QStringLiteral("zoom"));
    EXPECT_EQ(applications[7].filePath, path(QStringLiteral("system/zoom.desktop")));
    // The path is that of the copy that counted, here the system's, although the user's folder
    // holds a file of the same id.
    EXPECT_EQ(applications[0].filePath, path(QStringLiteral("system/broken.desktop")));
}

TEST_F(DesktopApplicationsTest, NoFoldersNoApplications)
{
    // Neither folder has been created in this test, so missing folders must be passed over like an
    // empty list of them.
    EXPECT_TRUE(scanDesktopApplications({ folders(), {}, {} }).isEmpty());
    EXPECT_TRUE(scanDesktopApplications({ {}, {}, {} }).isEmpty());
}

TEST_F(DesktopApplicationsTest, ReadsOneEntryByItsPath)
{
    write(QStringLiteral("system/vendor/viewer.desktop"), application("Viewer"));
    write(QStringLiteral("elsewhere/picked.desktop"), application("Picked", "Icon=/opt/picked.png\n"));
    write(QStringLiteral("system/agent.desktop"), application("Agent", "NoDisplay=true\n"));
    write(QStringLiteral("system/own.desktop"), application("Own"));
    const DesktopApplicationScan scan { folders(), {}, QStringLiteral("own") };

    // The id comes from the path below the matching folder, so vendor/viewer.desktop becomes
    // vendor-viewer just as in a scan.
    const auto viewer = readDesktopApplication(path(QStringLiteral("system/vendor/viewer.desktop")), scan);
    ASSERT_TRUE(viewer.has_value());
    EXPECT_EQ(viewer->id, QStringLiteral("vendor-viewer"));
    // This file lies outside both folders, so its id is only the base name. The icon path is
    // passed on as written.
    const auto picked = readDesktopApplication(path(QStringLiteral("elsewhere/picked.desktop")), scan);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked,
        (DesktopApplication { QStringLiteral("picked"), QStringLiteral("Picked"),
            QStringLiteral("/opt/picked.png"), path(QStringLiteral("elsewhere/picked.desktop")) }));
    // Reading by path keeps the rules of the list: NoDisplay, the id to leave out and a missing
    // file each give no application.
    EXPECT_FALSE(readDesktopApplication(path(QStringLiteral("system/agent.desktop")), scan));
    EXPECT_FALSE(readDesktopApplication(path(QStringLiteral("system/own.desktop")), scan));
    EXPECT_FALSE(readDesktopApplication(path(QStringLiteral("system/missing.desktop")), scan));
}

TEST_F(DesktopApplicationsTest, FindsTheFileThatDecidesAnId)
{
    write(QStringLiteral("user/vendor/viewer.desktop"), "not an entry");
    write(QStringLiteral("system/vendor/viewer.desktop"), application("Viewer"));
    write(QStringLiteral("system/vendor-viewer.desktop"), application("Direct"));
    write(QStringLiteral("system/a/b/c.desktop"), application("Deep"));
    write(QStringLiteral("secret.desktop"), application("Outside"));

    // The user's file is no entry and is passed over. In the system folder two files give this id,
    // and the one directly in the folder wins over the one in the sub-folder.
    EXPECT_EQ(findDesktopEntryFile(QStringLiteral("vendor-viewer"), folders()),
        path(QStringLiteral("system/vendor-viewer.desktop")));
    // Each '-' may stand for a folder separator, so "a-b-c" also has to be tried as a/b/c.
    EXPECT_EQ(findDesktopEntryFile(QStringLiteral("a-b-c"), folders()),
        path(QStringLiteral("system/a/b/c.desktop")));
    EXPECT_EQ(findDesktopEntryFile(QStringLiteral("missing"), folders()), QString());
    // secret.desktop does exist one level above both folders, so simply joining folder and id
    // would find it. An id must not lead out of the folders.
    EXPECT_EQ(findDesktopEntryFile(QStringLiteral("../secret"), folders()), QString());
    EXPECT_EQ(findDesktopEntryFile(QString(), folders()), QString());
}

TEST_F(DesktopApplicationsTest, FindsAnApplicationByItsId)
{
    write(QStringLiteral("user/vivaldi-stable.desktop"), application("Vivaldi", "Name[es]=Vivaldi (es)\n"));
    write(QStringLiteral("system/vivaldi-stable.desktop"), application("Hidden by the user's copy"));
    write(QStringLiteral("system/vendor/viewer.desktop"), application("Viewer"));
    write(QStringLiteral("user/gone.desktop"), application("Gone", "Hidden=true\n"));
    write(QStringLiteral("system/gone.desktop"), application("Gone from the system"));
    const DesktopApplicationScan scan { folders(), QStringLiteral("es_419"), {} };

    const auto vivaldi = findDesktopApplication(QStringLiteral("vivaldi-stable"), scan);
    ASSERT_TRUE(vivaldi.has_value());
    EXPECT_EQ(vivaldi->name, QStringLiteral("Vivaldi (es)"));
    EXPECT_EQ(findDesktopApplication(QStringLiteral("vendor-viewer"), scan)->name, QStringLiteral("Viewer"));
    // A valid copy exists in the system folder, so the search has to stop at the hidden one
    // instead of going on.
    EXPECT_FALSE(findDesktopApplication(QStringLiteral("gone"), scan)); // the user removed it
    EXPECT_FALSE(findDesktopApplication(QStringLiteral("missing"), scan));
}

TEST_F(DesktopApplicationsTest, DesktopFileIds)
{
    // One root ends in a slash and the other does not; the ids must come out the same.
    const QStringList roots { QStringLiteral("/home/u/.local/share/applications"),
        QStringLiteral("/usr/share/applications/") };
    // The fourth path begins with the text of a root but resolves to /usr/share/other/x.desktop,
    // outside it. Like the fifth, it gets its base name as id, not one built from "..".
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("/usr/share/applications/org.example.App.desktop"),
            QStringLiteral("org.example.App") },
        { QStringLiteral("/usr/share/applications/kde4/konsole.desktop"), QStringLiteral("kde4-konsole") },
        { QStringLiteral("/home/u/.local/share/applications/a/b/c.desktop"), QStringLiteral("a-b-c") },
        { QStringLiteral("/usr/share/applications/../other/x.desktop"), QStringLiteral("x") },
        { QStringLiteral("/opt/app/run.desktop"), QStringLiteral("run") },
    };
    for (const auto& [file, id] : cases)
        EXPECT_EQ(desktopFileId(file, roots), id) << qPrintable(file);
}

TEST(ApplicationFolders, FollowTheXdgVariables)
{
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; restore below relies on the difference.
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");

    qputenv("XDG_DATA_HOME", "/data/home");
    // Of the five parts two remain: relative/share is not absolute, the third is empty, and the
    // last repeats /opt/share. /usr/share/ loses its slash before "/applications" is added.
    qputenv("XDG_DATA_DIRS", "/opt/share:relative/share::/usr/share/:/opt/share");
    EXPECT_EQ(applicationFolders(),
        (QStringList { QStringLiteral("/data/home/applications"), QStringLiteral("/opt/share/applications"),
            QStringLiteral("/usr/share/applications") }));

    // With both variables unset the defaults of the XDG base directory specification apply.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(applicationFolders(),
        (QStringList { QDir::homePath() + QStringLiteral("/.local/share/applications"),
            QStringLiteral("/usr/local/share/applications"), QStringLiteral("/usr/share/applications") }));

    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    // The checks above are EXPECTs, which do not leave the test, so the environment is put back
    // even when one fails.
    restore("XDG_DATA_HOME", home);
    restore("XDG_DATA_DIRS", dirs);
}

} // namespace
