#include "TarnwickDesign/ThemeProxyStyle.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/FocusRings.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace tarnwick {
namespace {

constexpr int kScrollBarExtent = 10;
constexpr int kIndicatorSide = 16;
constexpr double kIndicatorRadius = 4;

const Theme& styleTheme(const QWidget* widget)
{
    return widget ? ThemeEnvironment::themeFor(widget) : ThemeEnvironment::current();
}

void paintCheckIndicator(QPainter& painter, const QStyleOption& option, const Theme& theme)
{
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const bool enabled = option.state & QStyle::State_Enabled;
    const double stroke = theme.strokes.sm;
    const QRectF box = QRectF(option.rect).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled)
        painter.setOpacity(theme.stateConstants.disabledOpacity);
    const QPainterPath shape = ThemePainting::roundedRect(box, kIndicatorRadius);
    if (on) {
        painter.fillPath(shape, theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
        QPen mark(theme.colour(TARNWICK_COLOUR(ds.text.onBrand)), stroke, Qt::SolidLine, Qt::RoundCap,
            Qt::RoundJoin);
        painter.setPen(mark);
        const QRectF r = box.adjusted(
            box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22, -box.height() * 0.22);
        if (option.state & QStyle::State_NoChange) {
            painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        } else {
            QPainterPath tick;
            tick.moveTo(r.left(), r.center().y());
            tick.lineTo(r.left() + r.width() * 0.38, r.bottom());
            tick.lineTo(r.right(), r.top());
            painter.drawPath(tick);
        }
    } else {
        painter.fillPath(shape, theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.control)), stroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    painter.restore();
}

} // namespace

ThemeProxyStyle::ThemeProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

void ThemeProxyStyle::install()
{
    QApplication::setStyle(new ThemeProxyStyle);
    FocusRings::install();
    QApplication::setFont(ThemeEnvironment::current().typography.font(FontStyleToken::bodyDefault));
    ThemeEnvironment::setCurrent(ThemeEnvironment::current(), ThemeEnvironment::schemeFor(nullptr));
}

void ThemeProxyStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const Theme& theme = styleTheme(widget);
    switch (element) {
    case PE_FrameFocusRect:
        ThemePainting::paintFocusRingWithin(*painter, option->rect, theme.radii.sm, theme);
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        paintCheckIndicator(*painter, *option, theme);
        return;
    case PE_PanelTipLabel: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.control)), theme.strokes.hairline));
        painter->setBrush(theme.colour(TARNWICK_COLOUR(ds.surface.card)));
        painter->drawRect(r);
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemeProxyStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ScrollBar) {
        // A slim thumb on a clear track, like the kit's lists: no arrows, no bevels.
        const Theme& theme = styleTheme(widget);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar)
            return;
        const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty())
            return;
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        QColor colour = theme.colour(TARNWICK_COLOUR(ds.text.tertiary));
        colour = withOpacity(colour, active || (bar->state & State_Sunken) ? 0.9 : 0.6);
        const double inset = 2;
        const QRectF shape = QRectF(thumb).adjusted(inset, inset, -inset, -inset);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(
            ThemePainting::roundedRect(shape, std::min(shape.width(), shape.height()) / 2), colour);
        painter->restore();
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int ThemeProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kIndicatorSide;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ThemeProxyStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ScrollBar_Transient:
        return 0;
    case SH_ComboBox_Popup:
        return 0; // a plain list under the box, not a menu over it
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace tarnwick
