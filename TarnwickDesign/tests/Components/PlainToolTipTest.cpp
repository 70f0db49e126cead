/*
 * Checks that plainToolTip() gives a tooltip which reads exactly like the name passed in, whether
 * or not Qt takes the result for rich text.
 */
#include "TarnwickDesign/PlainToolTip.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// What a tooltip shows: rich text where Qt takes it for rich text, as QToolTip decides.
QString shownText(const QString& toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

} // namespace

TEST(PlainToolTip, ShowsNamesExactlyAsWritten)
{
    const QString names[] = {
        QStringLiteral("Notes"),
        QStringLiteral("Tom & Jerry"),
        QStringLiteral("<img src=\"/home/user/secret.png\">Chat"),
        QStringLiteral("<b>Work</b> & <i>play</i>"),
        QStringLiteral("a &lt; b"),
        QStringLiteral("x < y > z"),
    };
    for (const QString& name : names) {
        // Escaping that is missing or incomplete shows here: "a &lt; b" would come back as "a < b"
        // if its ampersand were left alone.
        EXPECT_EQ(shownText(plainToolTip(name)), name) << name.toStdString();
        EXPECT_FALSE(plainToolTip(name).contains(QStringLiteral("<img"))) << name.toStdString();
    }
}
