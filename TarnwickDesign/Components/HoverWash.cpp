#include "TarnwickDesign/Components/HoverWash.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QPainter>

namespace tarnwick {

HoverWash::HoverWash(QWidget* card, int inset, RadiusToken radius)
    : QWidget(card)
    , m_inset(inset)
    , m_radius(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    card->installEventFilter(this);
}

void HoverWash::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QColor veil = theme.colour(TARNWICK_COLOUR(ds.bg.canvas));
    veil.setAlphaF(float(veil.alphaF() * (1 - opacity)));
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
            setGeometry(card->rect().adjusted(m_inset, m_inset, -m_inset, -m_inset));
            show();
            raise();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(card->rect().adjusted(m_inset, m_inset, -m_inset, -m_inset));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnwick
