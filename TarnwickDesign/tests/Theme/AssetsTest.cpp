#include "TarnwickDesign/ArticleHTMLDocument.h"
#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/PictureCaches.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarnwick;

TEST(ImageAssets, EveryAssetNameResolvesToAnImage)
{
    const auto& all = ImageAssets::all();
    ASSERT_EQ(all.size(), 94u);
    QSet<QString> names;
    for (const ImageResource& image : all) {
        SCOPED_TRACE(image.name().toStdString());
        names.insert(image.name());
        const QImage rendered = ImageAssets::render(image, QSize(24, 24), colourFromHex(0x3F49CC));
        ASSERT_FALSE(rendered.isNull());
        bool painted = false;
        for (int y = 0; y < rendered.height() && !painted; ++y)
            for (int x = 0; x < rendered.width() && !painted; ++x)
                painted = qAlpha(rendered.pixel(x, y)) > 0;
        EXPECT_TRUE(painted);
    }
    EXPECT_EQ(names.size(), 94); // no name twice
    EXPECT_TRUE(ImageAssets::render(ImageResource { "NoSuchAsset" }, QSize(24, 24), Qt::black).isNull());
}

TEST(ImageAssets, IconsTakeTheColourAndBrandMarksKeepTheirs)
{
    EXPECT_EQ(ImageResources::Icons::settings.name(), QStringLiteral("Settings"));
    EXPECT_EQ(ImageResources::Icons::nfcLogo.name(), QStringLiteral("NFCLogo"));
    EXPECT_EQ(ImageResources::Brand::logoLockWhite.name(), QStringLiteral("Logo_Lock_White"));
    EXPECT_EQ(ImageResources::Icons::Apps::appClock.name(), QStringLiteral("app_clock"));
    EXPECT_TRUE(ImageAssets::takesTint(ImageResources::Icons::settings));
    EXPECT_FALSE(ImageAssets::takesTint(ImageResources::Brand::logoText));
    EXPECT_FALSE(ImageAssets::takesTint(ImageResources::Icons::pobbi));

    const auto dominant = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    return QColor(image.pixel(x, y));
        return QColor();
    };
    const QImage red
        = ImageAssets::render(ImageResources::Icons::Nav::navHome, QSize(32, 32), QColor(255, 0, 0));
    EXPECT_EQ(dominant(red), QColor(255, 0, 0));
    const QImage brand
        = ImageAssets::render(ImageResources::Brand::logoLockBlue, QSize(32, 32), QColor(255, 0, 0));
    EXPECT_NE(dominant(brand), QColor(255, 0, 0));
}

// A paint event may ask for a picture every time: the same request hands back the kept image, and any
// part of the request that changes what is drawn draws anew.
TEST(ImageAssets, KeepsEachDrawnPictureByNameSizeTintAndPixelRatio)
{
    const ImageResource icon = ImageResources::Icons::settings;
    const QColor blue = colourFromHex(0x3F49CC);
    const QImage first = ImageAssets::render(icon, QSize(20, 20), blue, 2.0);
    EXPECT_EQ(ImageAssets::render(icon, QSize(20, 20), blue, 2.0).cacheKey(), first.cacheKey());
    for (const QImage& other : { ImageAssets::render(ImageResources::Icons::trash, QSize(20, 20), blue, 2.0),
             ImageAssets::render(icon, QSize(21, 20), blue, 2.0),
             ImageAssets::render(icon, QSize(20, 20), colourFromHex(0x3F49CD), 2.0),
             ImageAssets::render(icon, QSize(20, 20), blue, 1.0) })
        EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(ImageAssets::render(icon, QSize(20, 20), blue, 1.0).size(), QSize(20, 20));

    // Dropped with the window (pictures and their sources alike), drawn again the same from the resources.
    dropPictureCaches();
    const QImage again = ImageAssets::render(icon, QSize(20, 20), blue, 2.0);
    EXPECT_NE(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(again, first);

    // A picture that keeps its own colours is one image whatever tint is asked for; its silhouette is not.
    const QImage brand = ImageAssets::render(ImageResources::Brand::logoText, QSize(60, 20), blue);
    EXPECT_EQ(ImageAssets::render(ImageResources::Brand::logoText, QSize(60, 20), Qt::red).cacheKey(),
        brand.cacheKey());
    const QImage ink = ImageAssets::renderSilhouette(ImageResources::Brand::logoText, QSize(60, 20), blue);
    EXPECT_NE(ink.cacheKey(), brand.cacheKey());
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(ink.pixel(x, y)) == 255) {
                ASSERT_EQ(QColor(ink.pixel(x, y)), blue);
            }
        }
    }
}

// A picture drawn once, such as one measured for its proportions, is the same drawing and is not kept.
TEST(ImageAssets, APictureDrawnOnceIsNotKept)
{
    const ImageResource logo = ImageResources::Brand::logoText;
    const QImage once = ImageAssets::renderOnce(logo, QSize(230, 20), {});
    ASSERT_FALSE(once.isNull());
    const QImage kept = ImageAssets::render(logo, QSize(230, 20), {});
    EXPECT_EQ(once, kept);
    EXPECT_NE(once.cacheKey(), kept.cacheKey()) << "render() drew afresh: nothing was kept";
    EXPECT_TRUE(ImageAssets::renderOnce(ImageResource { "NoSuchAsset" }, QSize(24, 24), {}).isNull());
}

// A picture measured for its proportions needs a frame only as wide as the picture: centred in any even
// frame it sits at the same fraction of a pixel, so its ink spans the same width.
TEST(ImageAssets, APictureHasItsOwnSizeAndInksTheSameInAnyEvenFrameItFits)
{
    const ImageResource mark = ImageResources::Brand::logoText;
    EXPECT_EQ(ImageAssets::naturalSize(mark), QSizeF(134, 24));
    EXPECT_TRUE(ImageAssets::naturalSize(ImageResource { "no such picture" }).isEmpty());
    const auto inkedWidth = [&](int frameWidth) {
        const QImage picture = ImageAssets::renderOnce(mark, { frameWidth, 100 }, {});
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const int wide = inkedWidth(2000);
    EXPECT_GT(wide, 500);
    EXPECT_EQ(inkedWidth(562), wide);
}

TEST(ArticleHTMLDocument, MatchesTheGoldenPage)
{
    QFile golden(QStringLiteral(TARNWICK_DESIGN_TEST_DATA "/article-light.html"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString body
        = QStringLiteral("<h1>Focus</h1><p>Less %1 noise.</p><div class=\"tip-card\">Tip</div>");
    const QString page = ArticleHTMLDocument::html(body, Theme::light(), colourFromHex(0xECEDFF, 0.5));
    EXPECT_EQ(page, QString::fromUtf8(golden.readAll()));
}

TEST(ArticleHTMLDocument, ThemesDifferOnlyInColoursAndBodyIsKept)
{
    const QString light = ArticleHTMLDocument::html(QString(), Theme::light(), Qt::white);
    const QString dark = ArticleHTMLDocument::html(QString(), Theme::dark(), Qt::white);
    EXPECT_TRUE(light.endsWith(QStringLiteral("<body></body>\n</html>")));
    const QStringList l = light.split(u'\n'), d = dark.split(u'\n');
    ASSERT_EQ(l.size(), d.size());
    int differing = 0;
    for (qsizetype i = 0; i < l.size(); ++i)
        differing += l[i] != d[i];
    EXPECT_EQ(
        differing, 4); // text, blockquote border, rule and link colours (the background is the caller's)
    EXPECT_TRUE(dark.contains(QStringLiteral("--link-color: #c9cdff;")));
    EXPECT_EQ(ArticleHTMLDocument::baseURL().resolved(QUrl(QStringLiteral("Montserrat.ttf"))).toString(),
        QStringLiteral("qrc:/tarnwick/design/fonts/Montserrat.ttf"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/tarnwick/design/fonts/Montserrat.ttf")));
}
