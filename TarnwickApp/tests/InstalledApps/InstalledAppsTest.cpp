/*
 * Checks DesktopInstalledApps against a small tree of desktop entries in a temporary folder. The
 * suite setup points the XDG data variables at that tree and writes the entries once; the tests
 * then scan them, turn single files into GroupApp values and ask for icons. Each test has its own
 * DesktopInstalledApps, built after the variables are set, while the files are shared, so a test
 * must not change them.
 */
#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickApp/AppGroups/DesktopInstalledApps.h"
#include "TarnwickCore/AppIdentity.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// One fixture of entries for the suite; each test reads it through its own object.
class InstalledAppsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        // Both variables have to be replaced, or entries installed on the machine would join the
        // scan and break the exact lists expected below.
        qputenv("XDG_DATA_HOME", s_dir->filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", s_dir->filePath(QStringLiteral("system")).toUtf8());

        // The same file name exists under home and system. The home entry has to win, so "System
        // Notes" must not appear in a scan.
        write(QStringLiteral("home/applications/org.example.Notes.desktop"),
            entry("Notes", "Name[es]=Notas\n"));
        write(QStringLiteral("system/applications/org.example.Notes.desktop"), entry("System Notes"));
        write(QStringLiteral("system/applications/zoom.desktop"), entry("zoom"));
        write(QStringLiteral("system/applications/zebra.desktop"), entry("Zebra"));
        // The subfolder becomes part of the identifier: tools/term.desktop is expected as
        // "tools-term".
        write(QStringLiteral("system/applications/tools/term.desktop"), entry("Terminal"));
        write(QStringLiteral("system/applications/helper.desktop"), entry("Helper", "NoDisplay=true\n"));
        write(QStringLiteral("system/applications/") + appIdentifier() + QStringLiteral(".desktop"),
            entry("Tarnwick"));
        write(QStringLiteral("picked/custom.desktop"), entry("Custom"));
    }

    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    static QByteArray entry(const QByteArray& name, const QByteArray& more = {})
    {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + more;
    }

    static void write(const QString& relative, const QByteArray& text)
    {
        const QString file = s_dir->filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        // A failed assertion returns from this helper only; the setup that called it goes on with
        // the next file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    static QUrl fileUrl(const QString& relative) { return QUrl::fromLocalFile(s_dir->filePath(relative)); }

    static QTemporaryDir* s_dir;
    DesktopInstalledApps installed;
};

QTemporaryDir* InstalledAppsTest::s_dir = nullptr;

TEST_F(InstalledAppsTest, ScansTheApplicationFoldersWithoutItself)
{
    EXPECT_EQ(installed.folders(),
        (QStringList { s_dir->filePath(QStringLiteral("home/applications")),
            s_dir->filePath(QStringLiteral("system/applications")) }));

    // Seven entries lie in the two folders. The shadowed system Notes, the NoDisplay helper and
    // the program's own entry drop out, which leaves four, compared in order as well as in
    // content.
    const QList<GroupApp> apps = tarnwick::test::run(installed.scan());
    EXPECT_EQ(apps,
        (QList<GroupApp> {
            { QStringLiteral("org.example.Notes"), QStringLiteral("Notes") },
            { QStringLiteral("tools-term"), QStringLiteral("Terminal") },
            { QStringLiteral("zebra"), QStringLiteral("Zebra") },
            { QStringLiteral("zoom"), QStringLiteral("zoom") },
        }));

    const QLocale saved;
    // The entry has only Name[es], so a regional Spanish locale has to fall back to the plain
    // language to give "Notas".
    QLocale::setDefault(QLocale(QStringLiteral("es_419")));
    const QList<GroupApp> spanish = tarnwick::test::run(installed.scan());
    // Restored before the assertion, which could leave the test early and let later tests run with
    // the Spanish default.
    QLocale::setDefault(saved);
    ASSERT_FALSE(spanish.isEmpty());
    EXPECT_EQ(
        spanish.constFirst(), (GroupApp { QStringLiteral("org.example.Notes"), QStringLiteral("Notas") }));
}

TEST_F(InstalledAppsTest, ScansRunningTogetherEachGetTheFullList)
{
    // Both scans are created before either is awaited, so they overlap on one object. The lambda
    // has a name because its coroutine reads the captured this through it and it must outlive the
    // run.
    auto both = [this]() -> QCoro::Task<std::pair<QList<GroupApp>, QList<GroupApp>>> {
        auto first = installed.scan();
        auto second = installed.scan();
        auto a = co_await std::move(first);
        auto b = co_await std::move(second);
        co_return std::pair { a, b };
    };
    const auto [a, b] = tarnwick::test::run(both());
    EXPECT_EQ(a.size(), 4);
    EXPECT_EQ(a, b);
}

TEST_F(InstalledAppsTest, TurnsAPickedEntryIntoAGroupApp)
{
    // This file lies outside the application folders, so its identifier is just the base name; the
    // next one lies inside and keeps its folder prefix.
    EXPECT_EQ(installed.appFromBundle(fileUrl(QStringLiteral("picked/custom.desktop"))),
        (GroupApp { QStringLiteral("custom"), QStringLiteral("Custom") }));
    EXPECT_EQ(installed.appFromBundle(fileUrl(QStringLiteral("system/applications/tools/term.desktop"))),
        (GroupApp { QStringLiteral("tools-term"), QStringLiteral("Terminal") }));
    EXPECT_EQ(installed.appFromBundle(fileUrl(
                  QStringLiteral("system/applications/") + appIdentifier() + QStringLiteral(".desktop"))),
        std::nullopt);
    EXPECT_EQ(
        installed.appFromBundle(fileUrl(QStringLiteral("system/applications/helper.desktop"))), std::nullopt);
    EXPECT_EQ(installed.appFromBundle(fileUrl(QStringLiteral("picked/missing.desktop"))), std::nullopt);
    // A URL that is not a local file gives no app, even though its path ends in .desktop.
    EXPECT_EQ(
        installed.appFromBundle(QUrl(QStringLiteral("https://example.org/custom.desktop"))), std::nullopt);
}

TEST_F(InstalledAppsTest, AnUnknownAppGetsTheGenericIconEveryTime)
{
    const QIcon first = installed.icon(QStringLiteral("org.example.NotInstalled"));
    EXPECT_FALSE(first.isNull());
    // QIcon has no equality operator, so equal cache keys are what show that both are the same
    // icon.
    EXPECT_EQ(first.cacheKey(), platform::ApplicationIcons::genericIcon().cacheKey());
    EXPECT_EQ(installed.icon(QStringLiteral("org.example.NotInstalled")).cacheKey(), first.cacheKey());
}

} // namespace
