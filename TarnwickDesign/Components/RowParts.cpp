#include "Tarnwick_Mac/Screens/Schedules/RowParts.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>

namespace tarnwick {

PlainRowButton::PlainRowButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_fade(new QGraphicsOpacityEffect(this))
{
    m_fade->setOpacity(1.0);
    m_fade->setEnabled(false);
    setGraphicsEffect(m_fade);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize PlainRowButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize();
}

QSize PlainRowButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize();
}

void PlainRowButton::paintEvent(QPaintEvent*) { }

void PlainRowButton::enterEvent(QEnterEvent* event)
{
    m_fade->setOpacity(0.75);
    m_fade->setEnabled(true);
    QAbstractButton::enterEvent(event);
}

void PlainRowButton::leaveEvent(QEvent* event)
{
    m_fade->setEnabled(false);
    QAbstractButton::leaveEvent(event);
}

CapsuleLabel::CapsuleLabel(ThemedLabel::Text text, FontStyleToken style, Colours colours, QWidget* parent)
    : QWidget(parent)
    , m_colours(colours)
    , m_style(style)
{
    auto* layout = new QHBoxLayout(this);
    const ThemePadding& padding = ThemePadding::standard();
    layout->setContentsMargins(
        qRound(padding.sm), qRound(padding.xxs), qRound(padding.sm), qRound(padding.xxs));
    m_label = new ThemedLabel(std::move(text), style, colours.text, ThemedLabel::Lines::single, this);
    layout->addWidget(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleLabel::setText(ThemedLabel::Text text)
{
    m_label->setSource(std::move(text));
}

void CapsuleLabel::setColours(Colours colours)
{
    m_colours = colours;
    // A new label colour: build the label's style again through its source.
    auto* replacement
        = new ThemedLabel(m_label->fullText(), m_style, colours.text, ThemedLabel::Lines::single, this);
    replacement->setObjectName(m_label->objectName());
    layout()->replaceWidget(m_label, replacement);
    delete m_label;
    m_label = replacement;
    update();
}

void CapsuleLabel::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = theme.strokeOf(&ThemeStrokes::xs);
    const QRectF area = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QPainterPath shape = ThemePainting::roundedRect(area, radius);
    painter.fillPath(shape, theme.colour(m_colours.fill));
    painter.setPen(QPen(theme.colour(m_colours.stroke), stroke));
    painter.drawPath(shape);
}

void setRowDimmed(QWidget* row, bool dimmed)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
    if (!dimmed) {
        if (effect)
            effect->setEnabled(false);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(row);
        row->setGraphicsEffect(effect);
    }
    effect->setOpacity(0.6);
    effect->setEnabled(true);
}

void paintRowDivider(QWidget* row)
{
    const Theme& theme = ThemeEnvironment::themeFor(row);
    const double line = theme.strokeOf(&ThemeStrokes::xs);
    QPainter painter(row);
    painter.fillRect(QRectF(0, row->height() - line, row->width(), line),
        theme.colour(TARNWICK_COLOUR(ds.border.default_)));
}

} // namespace tarnwick
