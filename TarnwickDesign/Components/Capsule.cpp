/*
 * Shows a short text, with an optional icon before it and a second text after it, on a rounded
 * plate it paints itself. A horizontal layout holds the parts, and the look's paddings become its
 * margins, so the plate's size follows from its contents. Margins and spacing are stored in the
 * layout and need applyTheme after a change of look or theme, while paintEvent reads the plate's
 * colours from the theme each time.
 */
#include "TarnwickDesign/Components/Capsule.h"

#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

Capsule::Capsule(ThemedLabel::Text text, Look look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_label(new ThemedLabel(std::move(text), look.style, look.text, ThemedLabel::Lines::single, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyTheme();
}

void Capsule::setText(ThemedLabel::Text text)
{
    m_label->setSource(std::move(text));
}

void Capsule::setLook(Look look)
{
    if (look == m_look)
        return;
    // Only a new text style or colour calls for a new label; other changes of look keep the one
    // label() returns.
    const bool restyle = look.style != m_look.style || look.text != m_look.text;
    m_look = look;
    if (restyle) {
        // A label takes its style and colour when it is made: make it again with the same text.
        auto* replacement = new ThemedLabel(m_label->fullText(), look.style, look.text, m_lines, this);
        replacement->setObjectName(m_label->objectName());
        layout()->replaceWidget(m_label, replacement);
        // Pointers taken from label() earlier end here, so callers ask for it again after a change
        // of look.
        delete m_label;
        m_label = replacement;
        // The new label has none of the old one's size policy, so the wrapping policy is put on it
        // again.
        applyLines();
        if (m_trailing)
            m_trailing->setTextStyle(look.style);
    }
    applyTheme();
    update();
}

void Capsule::setLines(ThemedLabel::Lines lines)
{
    if (lines == m_lines)
        return;
    m_lines = lines;
    m_label->setLines(lines);
    applyLines();
}

void Capsule::applyLines()
{
    if (m_lines == ThemedLabel::Lines::single) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        return;
    }
    // The label's height follows the width it is given, and so does the plate's.
    QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    m_label->setSizePolicy(wrapping);
    // Maximum lets the plate shrink below its hint but not grow past it, so the text wraps only
    // where room is short.
    QSizePolicy plate(QSizePolicy::Maximum, QSizePolicy::Preferred);
    plate.setHeightForWidth(true);
    setSizePolicy(plate);
    updateGeometry();
}

void Capsule::setLeadingIcon(std::optional<Icon> icon)
{
    // Deleting the icon also takes it out of the layout, and deleting null does nothing. A new
    // icon goes in at index 0, ahead of the text.
    delete m_icon;
    m_icon = nullptr;
    if (icon) {
        m_icon = new ThemeIconView(icon->image, IconSizeToken::constant(icon->side), icon->tint, this);
        static_cast<QHBoxLayout*>(layout())->insertWidget(0, m_icon, 0, Qt::AlignVCenter);
    }
    applyTheme();
}

void Capsule::setTrailingText(std::optional<ThemedLabel::Text> text, ColourToken colour)
{
    delete m_trailing;
    m_trailing = nullptr;
    if (text) {
        m_trailing
            = new ThemedLabel(std::move(*text), m_look.style, colour, ThemedLabel::Lines::single, this);
        layout()->addWidget(m_trailing);
    }
}

void Capsule::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = theme.strokes.xs;
    // The pen is centred on the path, so half a stroke of inset keeps the edge from being cut off.
    // With a stroke of 1, a plate 18 high has an area of 17 and a radius of 8.5, giving round
    // ends; one 30 high gets the full radius of 10.
    const QRectF area = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QPainterPath plate = ThemePainting::roundedRect(area, std::min(cornerRadius, area.height() / 2));
    painter.fillPath(plate, theme.colour(m_look.fill));
    painter.setPen(QPen(theme.colour(m_look.stroke), stroke));
    painter.drawPath(plate);
}

void Capsule::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void Capsule::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int across = qRound(theme.paddingOf(m_look.horizontal));
    const int down = qRound(theme.paddingOf(m_look.vertical));
    layout()->setContentsMargins(across, down, across, down);
    layout()->setSpacing(qRound(theme.spacing.xs));
}

} // namespace tarnwick
