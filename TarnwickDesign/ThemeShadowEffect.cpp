/*
 * Paints a widget's picture over a themed shadow. The shadow is looked up again at each call, so
 * bounds and painting use the theme then in force.
 */
#include "TarnwickDesign/ThemeShadowEffect.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>

namespace tarnwick {

ThemeShadowEffect::ThemeShadowEffect(ShadowToken token, QWidget* widget)
    : QGraphicsEffect(widget)
    , m_token(token)
    , m_widget(widget)
{ }

const ThemeShadow& ThemeShadowEffect::shadow() const
{
    // The QPointer is null once the widget is gone; the current theme then serves.
    return (m_widget ? ThemeEnvironment::themeFor(m_widget) : ThemeEnvironment::current()).shadow(m_token);
}

QRectF ThemeShadowEffect::boundingRectFor(const QRectF& rect) const
{
    return rect + ThemePainting::shadowMargins(shadow());
}

void ThemeShadowEffect::draw(QPainter* painter)
{
    QPoint offset;
    // No padding is requested here: boundingRectFor() adds the shadow's room.
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    const QImage picture = source.toImage();
    ThemePainting::paintPictureShadow(*painter, picture, QPointF(offset), shadow());
    painter->drawImage(QPointF(offset), picture);
}

} // namespace tarnwick
