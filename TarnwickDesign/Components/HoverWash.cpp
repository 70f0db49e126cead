/*
 * Shows a translucent veil over a card while the pointer is inside it. The veil is a child of the
 * card and follows it through an event filter: entering fits, shows and raises it, leaving or
 * hiding removes it, and resizing refits it. The filter only observes, so the card still handles
 * its own events.
 */
#include "TarnwickDesign/Components/HoverWash.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QPainter>

namespace tarnwick {

HoverWash::HoverWash(QWidget* card, int inset, RadiusToken radius)
    : HoverWash(
        card, QMargins(inset, inset, inset, inset), radius, TARNWICK_COLOUR(ds.bg.canvas), canvasOpacity)
{ }

HoverWash::HoverWash(QWidget* card, QMargins inset, RadiusToken radius, ColourToken beneath, double opacity)
    : QWidget(card)
    , m_inset(inset)
    , m_radius(radius)
    , m_beneath(beneath)
    , m_opacity(opacity)
{
    // Lets clicks through to the card, which the veil would otherwise cover and block.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    card->installEventFilter(this);
}

void HoverWash::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QColor veil = theme.colour(m_beneath);
    // The veil adds the share the card gives up: at opacity 0.8 an opaque colour gets alpha 0.2.
    veil.setAlphaF(float(veil.alphaF() * (1 - m_opacity)));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ThemePainting::roundedRect(rect(), theme.radiusOf(m_radius)), veil);
}

bool HoverWash::eventFilter(QObject* watched, QEvent* event)
{
    auto* card = parentWidget();
    if (watched == card) {
        switch (event->type()) {
        case QEvent::Enter:
            setGeometry(card->rect().marginsRemoved(m_inset));
            show();
            raise();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(card->rect().marginsRemoved(m_inset));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnwick
