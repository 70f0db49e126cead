/*
 * Builds a complete HTML page around an article's body by joining four pieces of text: a head with
 * five colour placeholders, a block of CSS rules, the body and the closing tags. The head turns
 * the colours into CSS custom properties and the rules read them back through var(), so a property
 * renamed in one constant has to be renamed in the other. The font is named by a relative address,
 * so the page has to be loaded together with baseURL() for it to be found.
 */
#include "TarnwickApp/Screens/Articles/ArticleHTMLDocument.h"

#include "TarnwickDesign/Colour.h"

namespace tarnwick::ArticleHTMLDocument {
namespace {

// The placeholders %1 to %5 are filled by html() in this order: background, text, blockquote
// border, rule, link. QString::arg() takes a percent sign followed by a digit for a placeholder,
// so CSS text of that form belongs in kRules instead.
const char* const kHead = R"(<html>
<head>
    <meta name="viewport" content="width=device-width, initial-scale=1">
    <style>
        @font-face {
            font-family: 'Montserrat';
            src: url('Montserrat.ttf') format('truetype');
            font-weight: 400 700;
            font-style: normal;
            font-display: swap;
        }
        :root {
            --body-size: 14px;
            --body-line-height: 20px;
            --h1-size: 32px;
            --h1-line-height: 42px;
            --h2-size: 24px;
            --h2-line-height: 34px;
            --h3-size: 16px;
            --h3-line-height: 20px;
            --bg-color: %1;
            --text-color: %2;
            --blockquote-bg: "#00000000";
            --blockquote-border: %3;
            --hr-color: %4;
            --link-color: %5;
        }
)";

// Appended after the colours are filled in, so percent signs here, as in "width: 100%", are left
// alone. The style and head elements opened in kHead are closed here, and the body element opened
// at the end is closed by html(). The two card styles carry literal colours, so they look the same
// in a light and a dark theme.
const char* const kRules = R"(        *, *::before, *::after {
            box-sizing: border-box;
        }
        html, body {
            padding: 0;
            margin: 0;
            background-color: var(--bg-color);
        }
        body {
            font-family: 'Montserrat', -apple-system, system-ui, 'Segoe UI', Roboto, Helvetica, Arial, sans-serif;
            font-size: var(--body-size);
            line-height: var(--body-line-height);
            font-weight: 500;
            color: var(--text-color);
            background-color: var(--bg-color);
        }
        a {
            color: var(--link-color);
        }
        img {
            max-width: 100%;
            height: auto;
            display: block;
            margin: 16px 0;
        }
        h1 {
            font-size: var(--h1-size);
            line-height: var(--h1-line-height);
            font-weight: 600;
            margin: 20px 0 16px 0;
        }
        h2 {
            font-size: var(--h2-size);
            line-height: var(--h2-line-height);
            font-weight: 600;
            margin: 18px 0 14px 0;
        }
        h3 {
            font-size: var(--h3-size);
            line-height: var(--h3-line-height);
            font-weight: 700;
            margin: 16px 0 12px 0;
        }
        p {
            margin: 12px 0;
        }
        ul {
            margin: 12px 0;
            padding-left: 24px;
        }
        li {
            margin: 6px 0;
        }
        blockquote {
            position: relative;
            margin: 16px 0;
            padding: 12px 16px;
            background: var(--blockquote-bg);
            border-radius: 4px;
        }
        blockquote::before {
            content: "";
            position: absolute;
            left: 0;
            top: 0;
            bottom: 0;
            width: 4px;
            border-radius: 4px;
            background: var(--blockquote-border);
        }
        strong, b {
            font-weight: 700;
        }
        em, i {
            font-style: italic;
        }
        hr {
            border: none;
            border-top: 1px solid var(--hr-color);
            margin: 16px 0;
        }
        /* ── Tip Card ── */
        .tip-card {
            width: 100%;
            padding: 8px 12px;
            background: #3F49CC;
            border-radius: 8px;
            display: flex;
            flex-direction: column;
            gap: 8px;
            margin: 12px 0;
        }
        .tip-card-header {
            display: flex;
            align-items: center;
            gap: 4px;
        }
        .tip-card-label {
            color: #ffffff;
            font-weight: 600;
            line-height: 24px;
            word-wrap: break-word;
        }
        .tip-card-body {
            color: #ffffff;
            font-weight: 500;
            line-height: 16px;
            word-wrap: break-word;
        }
        /* ── Section Card ── */
        .section-card {
            width: 100%;
            padding: 8px 12px;
            background: #ECEDFF;
            border-radius: 4px;
            display: flex;
            flex-direction: column;
            gap: 8px;
            margin: 12px 0;
            font-family: 'Montserrat', -apple-system, system-ui, 'Segoe UI', Roboto, Helvetica, Arial, sans-serif;
        }
        .section-card-title {
            color: #020540;
            font-size: 16px;
            font-weight: 600;
            line-height: 24px;
            word-wrap: break-word;
        }
        .section-card-body {
            color: #000000;
            font-size: 14px;
            font-weight: 400;
            line-height: 20px;
            word-wrap: break-word;
        }
    </style>
</head>
<body>)";

} // namespace

QString html(const QString& body, const Theme& theme, const QColor& background)
{
    const auto& c = theme.colours;
    // The five colours are filled in one pass, so no value can be read as a placeholder.
    const QString head = QString::fromUtf8(kHead).arg(hexString(background), hexString(c.article.text),
        hexString(c.article.blockquoteBorder), hexString(c.article.rule), hexString(c.ds.text.link));
    // The body joins after the substitution, so an article whose text contains "%1" keeps it as
    // written. An empty body still gives a complete page.
    return head + QString::fromUtf8(kRules) + body + QStringLiteral("</body>\n</html>");
}

QUrl baseURL()
{
    // The slash at the end matters, because a relative address replaces whatever follows the last
    // slash. With it, Montserrat.ttf is looked for inside "fonts"; without it, "fonts" itself
    // would be replaced and the file sought one level up, in "design".
    return QUrl(QStringLiteral("qrc:/tarnwick/design/fonts/"));
}

} // namespace tarnwick::ArticleHTMLDocument
