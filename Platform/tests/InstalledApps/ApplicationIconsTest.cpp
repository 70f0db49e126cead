/*
 * Writes an icon theme and desktop entries into a temporary folder and checks which icon each
 * entry id gets from ApplicationIcons. SetUp points Qt's process-wide theme settings at that
 * folder and TearDown puts the old ones back, so lookups have to happen between the two. Entries
 * go under apps, and that folder is handed to a new ApplicationIcons after they are written. Green
 * means the theme's icon and red a file named by its path. A fallback is recognised by the cache
 * key of the generic icon.
 */
#include "Platform/InstalledApps/ApplicationIcons.h"

#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

class ApplicationIconsTest : public tarnwick::test::TempDirTest
{
protected:
    void SetUp() override
    {
        // QIcon keeps these for the whole process, so without saving them later tests in this
        // binary would run with the test theme.
        m_searchPaths = QIcon::themeSearchPaths();
        m_theme = QIcon::themeName();
        m_fallback = QIcon::fallbackThemeName();
        // A theme of the test's own with one application icon.
        write(QStringLiteral("icons/tarnwick-test/index.theme"),
            "[Icon Theme]\nName=Test\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        // write made only the folder of index.theme, and QImage::save creates no folders, so the
        // image's folder has to be made first.
        QDir().mkpath(path(QStringLiteral("icons/tarnwick-test/48x48/apps")));
        ASSERT_TRUE(image(Qt::green).save(
            path(QStringLiteral("icons/tarnwick-test/48x48/apps/org.example.Themed.png"))));
        // The theme is complete on disk before it is named here. Theme and fallback are both set
        // to it, so the machine's own settings decide neither.
        QIcon::setThemeSearchPaths({ path(QStringLiteral("icons")) });
        QIcon::setFallbackThemeName(QStringLiteral("tarnwick-test"));
        QIcon::setThemeName(QStringLiteral("tarnwick-test"));
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setFallbackThemeName(m_fallback);
        QIcon::setThemeName(m_theme);
    }

    // The format has an alpha channel because a test fills the image with Qt::transparent.
    static QImage image(Qt::GlobalColor color)
    {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

    // A failed ASSERT here records the failure but returns only from this helper; the calling test
    // goes on. The file is flushed and closed when out leaves scope, so readers see the full text.
    void write(const QString& relative, const QByteArray& text)
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    // The id serves as file name and as Name. The extra lines follow Icon in the same group, and
    // an empty icon still writes the line "Icon=".
    void writeEntry(const QString& id, const QByteArray& icon, const QByteArray& more = {})
    {
        write(QStringLiteral("apps/") + id + QStringLiteral(".desktop"),
            "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nIcon=" + icon + "\n" + more);
    }

    // One pixel is enough because image fills the whole 48x48 area with a single colour.
    static QRgb centre(const QIcon& icon) { return icon.pixmap(48, 48).toImage().pixel(24, 24); }

    QStringList m_searchPaths;
    QString m_theme;
    QString m_fallback;
};

TEST_F(ApplicationIconsTest, TakesTheEntrysIconFromTheThemeOrAFile)
{
    QDir().mkpath(path(QStringLiteral("pictures")));
    ASSERT_TRUE(image(Qt::red).save(path(QStringLiteral("pictures/editor.png"))));
    writeEntry(QStringLiteral("org.example.Themed"), "org.example.Themed");
    // The theme knows only org.example.Themed, so green here requires that the ".png" ending is
    // dropped before the lookup.
    writeEntry(QStringLiteral("org.example.Suffixed"), "org.example.Themed.png");
    writeEntry(QStringLiteral("org.example.Editor"), path(QStringLiteral("pictures/editor.png")).toUtf8());
    writeEntry(QStringLiteral("org.example.Helper"), "org.example.Themed", "NoDisplay=true\n");
    ApplicationIcons icons({ path(QStringLiteral("apps")) });

    const QIcon themed = icons.icon(QStringLiteral("org.example.Themed"));
    // QIcon has a name only when it was made from a theme, so this tells a theme lookup from a
    // file loaded by path.
    EXPECT_EQ(themed.name(), QStringLiteral("org.example.Themed"));
    EXPECT_EQ(centre(themed), QColor(Qt::green).rgb());
    EXPECT_EQ(centre(icons.icon(QStringLiteral("org.example.Suffixed"))), QColor(Qt::green).rgb());
    EXPECT_EQ(centre(icons.icon(QStringLiteral("org.example.Editor"))), QColor(Qt::red).rgb());
    // An entry hidden from the list still gives its program's icon.
    EXPECT_EQ(centre(icons.icon(QStringLiteral("org.example.Helper"))), QColor(Qt::green).rgb());
}

TEST_F(ApplicationIconsTest, FallsBackToTheGenericIconAndKeepsWhatItFound)
{
    writeEntry(QStringLiteral("unknown-icon"), "no-such-icon");
    writeEntry(QStringLiteral("missing-file"), path(QStringLiteral("nowhere.png")).toUtf8());
    // Points at the entry's own text file: the path exists, so checking for existence alone would
    // not be enough to reach the fallback.
    writeEntry(QStringLiteral("not-an-image"), path(QStringLiteral("apps/not-an-image.desktop")).toUtf8());
    writeEntry(QStringLiteral("no-icon"), "");
    // Named by the theme, yet nothing can be seen of them: a file no image reader takes, a clear one, a
    // few stray dots (what an SVG made of text comes out as under a pixel-sized application font).
    write(QStringLiteral("icons/tarnwick-test/48x48/apps/org.example.Unreadable.png"), "not a picture");
    ASSERT_TRUE(image(Qt::transparent)
                    .save(path(QStringLiteral("icons/tarnwick-test/48x48/apps/org.example.Clear.png"))));
    // Three opaque pixels out of 2304. A check that accepts an image as soon as one pixel is not
    // clear would take this one.
    QImage dots = image(Qt::transparent);
    for (const int x : { 10, 24, 38 })
        dots.setPixel(x, 30, qRgba(0, 0, 0, 255));
    ASSERT_TRUE(dots.save(path(QStringLiteral("icons/tarnwick-test/48x48/apps/org.example.Dots.png"))));
    writeEntry(QStringLiteral("unreadable-icon"), "org.example.Unreadable");
    writeEntry(QStringLiteral("dots-icon"), "org.example.Dots");
    writeEntry(QStringLiteral("clear-icon"), "org.example.Clear");
    ApplicationIcons icons({ path(QStringLiteral("apps")) });

    const QIcon generic = ApplicationIcons::genericIcon();
    ASSERT_FALSE(generic.isNull());
    // Icons built separately have different cache keys, so equal keys show that both calls share
    // one icon. The comparisons below rest on that.
    EXPECT_EQ(generic.cacheKey(), ApplicationIcons::genericIcon().cacheKey());
    // "not-installed" has no entry file yet. Asking for it here is what puts the generic icon in
    // the cache for the check after the loop.
    for (const auto id : { "unknown-icon", "missing-file", "not-an-image", "no-icon", "not-installed",
             "unreadable-icon", "clear-icon", "dots-icon" })
        EXPECT_EQ(icons.icon(QLatin1String(id)).cacheKey(), generic.cacheKey()) << id;

    // Installed later, it keeps the icon it got first.
    writeEntry(QStringLiteral("not-installed"), "org.example.Themed");
    EXPECT_EQ(icons.icon(QStringLiteral("not-installed")).cacheKey(), generic.cacheKey());
    // A fresh cache sees it.
    EXPECT_EQ(ApplicationIcons({ path(QStringLiteral("apps")) }).icon(QStringLiteral("not-installed")).name(),
        QStringLiteral("org.example.Themed"));
}

} // namespace
