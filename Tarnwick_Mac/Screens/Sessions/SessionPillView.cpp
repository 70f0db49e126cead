/*
 * Draws a line of text on a rounded plate. Fill and border are kept as colour tokens and looked up
 * in the current theme at each paint, so a theme change leaves no old colour behind. The layout
 * margins do hold on to a theme value, so applyTheme() sets them once the constructor has made the
 * layout and again on a palette change.
 */
#include "Tarnwick_Mac/Screens/Sessions/SessionPillView.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr int kHorizontalPadding = 10;

} // namespace

SessionPillView::SessionPillView(const QString& text, Look look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_label(new ThemedLabel(text, look.style, look.text, ThemedLabel::Lines::single, this))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    applyTheme();
}

void SessionPillView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the inset leaves room for the outer half of a stroke up to
    // 1 wide.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath plate = ThemePainting::roundedRect(area, cornerRadius);
    painter.fillPath(plate, theme.colour(m_look.fill));
    painter.setPen(QPen(theme.colour(m_look.border), theme.strokes.xs));
    painter.drawPath(plate);
}

void SessionPillView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void SessionPillView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int vertical = qRound(theme.padding.xs);
    layout()->setContentsMargins(kHorizontalPadding, vertical, kHorizontalPadding, vertical);
}

} // namespace tarnwick
