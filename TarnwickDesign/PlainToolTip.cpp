#include "TarnwickDesign/PlainToolTip.h"

#include <QTextDocument>

namespace tarnwick {

QString plainToolTip(const QString& text)
{
    // Text Qt takes for plain is shown as it is; escaped text alone might not be taken for rich text
    // ("&amp;" would then show as written), so the escaped form is marked as rich text.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

} // namespace tarnwick
