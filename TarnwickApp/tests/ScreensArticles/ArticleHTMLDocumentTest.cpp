/*
 * Takes the finished article page apart as text and checks what went into it. One part is the
 * theme's colours and the caller's background, read back from the page's CSS custom properties.
 * Another is the article's own markup, which must come through unchanged. The last is the font
 * address, which must lead to a resource built into the program.
 */
#include "TarnwickApp/Screens/Articles/ArticleHTMLDocument.h"

#include "TarnwickDesign/Colour.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The page's custom properties (--name: value;), as the rules read them.
QHash<QString, QString> customProperties(const QString& page)
{
    // The value runs up to the next semicolon, so "--hr-color: red;" gives --hr-color and red. A
    // use such as var(--hr-color) has no colon after the name and does not match.
    static const QRegularExpression declaration(QStringLiteral(R"((--[a-z-]+):\s*([^;]+);)"));
    QHash<QString, QString> properties;
    for (auto it = declaration.globalMatch(page); it.hasNext();) {
        const auto match = it.next();
        // insert replaces an earlier value, so a property declared twice ends with its last
        // declaration.
        properties.insert(match.captured(1), match.captured(2).trimmed());
    }
    return properties;
}

// What lies between the page's <body> and </body>.
QString bodyOf(const QString& page)
{
    const qsizetype open = page.indexOf(QStringLiteral("<body>"));
    // Searched from the end, so markup that itself contains a closing body tag is still returned
    // whole.
    const qsizetype close = page.lastIndexOf(QStringLiteral("</body>"));
    // A tag that is not found gives -1. The text returned then differs from an empty body, so a
    // page without the tags cannot pass for one with nothing in it.
    if (open < 0 || close < open)
        return QStringLiteral("(no body)");
    // 6 is the length of the opening tag: for "<body>ab</body>" open is 0 and close is 8, which
    // leaves mid(6, 2), "ab".
    return page.mid(open + 6, close - open - 6);
}

TEST(ArticleHTMLDocument, EachThemesColoursAndTheCallersBackgroundReachThePage)
{
    const QColor background = colourFromHex(0xECEDFF);
    for (const Theme* theme : { &Theme::light(), &Theme::dark() }) {
        SCOPED_TRACE(theme == &Theme::light() ? "light" : "dark");
        const auto properties = customProperties(ArticleHTMLDocument::html(QString(), *theme, background));
        const auto& c = theme->colours;
        EXPECT_EQ(properties.value(QStringLiteral("--bg-color")), hexString(background));
        EXPECT_EQ(properties.value(QStringLiteral("--text-color")), hexString(c.article.text));
        EXPECT_EQ(
            properties.value(QStringLiteral("--blockquote-border")), hexString(c.article.blockquoteBorder));
        EXPECT_EQ(properties.value(QStringLiteral("--hr-color")), hexString(c.article.rule));
        EXPECT_EQ(properties.value(QStringLiteral("--link-color")), hexString(c.ds.text.link));
    }
    // Text on the page is readable in both themes: they do not share the text colour.
    EXPECT_NE(Theme::light().colours.article.text, Theme::dark().colours.article.text);
}

TEST(ArticleHTMLDocument, TheArticlesMarkupIsTheBodyAsItCame)
{
    const QString hebrew
        = QStringLiteral("<p dir=\"rtl\">\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD</p>");
    const QString bodies[] = {
        QString(),
        // Looks like the template's own placeholders: must not take a colour.
        QStringLiteral("<h1>Focus</h1><p>Less %1 noise, %5 more %2.</p><div class=\"tip-card\">Tip</div>"),
        hebrew,
        QStringLiteral("<p>%1</p>").arg(QString(20000, u'w')),
    };
    for (const QString& body : bodies) {
        // Cut to 60 characters so that a failure on the long paragraph does not print 20000
        // letters.
        SCOPED_TRACE(body.left(60).toStdString());
        const QString page = ArticleHTMLDocument::html(body, Theme::dark(), Qt::white);
        EXPECT_EQ(bodyOf(page), body);
        EXPECT_TRUE(page.trimmed().endsWith(QStringLiteral("</html>")));
    }
}

TEST(ArticleHTMLDocument, ThePagesFontIsTheProgramsOwn)
{
    const QString page = ArticleHTMLDocument::html(QString(), Theme::light(), Qt::white);
    static const QRegularExpression source(QStringLiteral(R"(src:\s*url\('([^']+)'\))"));
    const auto match = source.match(page);
    ASSERT_TRUE(match.hasMatch());
    // A relative address in the page is resolved against the base URL, as a browser would do it.
    const QUrl font = ArticleHTMLDocument::baseURL().resolved(QUrl(match.captured(1)));
    ASSERT_EQ(font.scheme(), QStringLiteral("qrc"));
    // QFile knows resources by a leading colon, so the path /a/b of a qrc address is looked up as
    // :/a/b.
    EXPECT_TRUE(QFile::exists(u':' + font.path())) << qPrintable(font.toString());
}

} // namespace
} // namespace tarnwick
