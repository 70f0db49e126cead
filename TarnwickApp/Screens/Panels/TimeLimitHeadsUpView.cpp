/*
 * Paints the heads-up card straight from the model, with no child widgets. Wrapping, clamping and
 * centring are worked out again in each paint, so a changed kicker or line needs no more than a
 * repaint. The model is held by reference and must outlive the view.
 */
#include "TarnwickApp/Screens/Panels/TimeLimitHeadsUpView.h"

#include "TarnwickApp/Presenters/TimeLimitHeadsUpModel.h"
#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"
#include "TarnwickApp/Screens/Panels/TimeLimitCardPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace tarnwick {

namespace {

// The text wrapped to `width`, cut after `maxLines` lines with an ellipsis.
QString clampLines(const QString& text, const QFont& font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
        // The end of the text placed so far; if it falls short of the whole text, something was
        // left out.
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    // The appended ellipsis marks the cut even when the last line has room to spare; when the line
    // is then too wide, elidedText() shortens it and puts in its own ellipsis.
    if (consumed < text.size() && !lines.isEmpty()) {
        const QFontMetricsF metrics(font);
        lines.last()
            = metrics.elidedText(lines.last().trimmed() + QStringLiteral("…"), Qt::ElideRight, width);
    }
    // The breaks become explicit newlines, so measuring and drawing need no word wrap and agree on
    // the lines.
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TimeLimitHeadsUpView::TimeLimitHeadsUpView(TimeLimitHeadsUpModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_model, &TimeLimitHeadsUpModel::kickerChanged, this, qOverload<>(&QWidget::update));
    connect(&m_model, &TimeLimitHeadsUpModel::lineChanged, this, qOverload<>(&QWidget::update));
}

void TimeLimitHeadsUpView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In the 340 × 100 size hint this leaves 10 px on each side for the shadow.
    const QRectF card(QPointF((width() - 320) / 2.0, (height() - 80) / 2.0), QSizeF(320, 80));
    TimeLimitCardPainting::paintBackground(painter, card, 20, &ThemeShadows::panelHeadsUpCard);

    const QFont lineFont = motion::panelFont(16, QFont::Bold);
    const double textWidth = card.width() - 40;
    const QString line = clampLines(m_model.line(), lineFont, textWidth, 2);
    const double lineHeight
        = QFontMetricsF(lineFont).boundingRect(QRectF(0, 0, textWidth, 200), 0, line).height();
    // Kicker, gap and text are centred as one block: text 40 px high makes 61, so the block starts
    // 9.5 px below the card's top and the text 21 px below that.
    const double total = 15 + 6 + lineHeight;
    const double top = card.top() + (card.height() - total) / 2;
    TimeLimitCardPainting::paintKicker(painter, QPointF(card.left() + 20, top), textWidth, m_model.kicker());
    painter.setFont(lineFont);
    painter.setPen(MotionPalette::ink());
    painter.drawText(QRectF(card.left() + 20, top + 21, textWidth, lineHeight), Qt::AlignLeft, line);
}

} // namespace tarnwick
