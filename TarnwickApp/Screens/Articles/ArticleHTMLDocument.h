#pragma once

#include "TarnwickDesign/Theme.h"

#include <QColor>
#include <QString>
#include <QUrl>

namespace tarnwick {

// The complete page around an article's body (an HTML fragment), styled like the rest of the program.
namespace ArticleHTMLDocument {

// The body is inserted as it is: it is the article's own markup. Colours are written as "#rrggbb".
QString html(const QString& body, const Theme& theme, const QColor& background);
// Where the page's relative font reference ("Montserrat.ttf") resolves.
QUrl baseURL();

} // namespace ArticleHTMLDocument
} // namespace tarnwick
