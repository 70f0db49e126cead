/*
 * Paints a checkable chip whose look depends on its checked state and its focus. `shadowRoom`
 * joins size and painting: `sizeHint` adds this room around the chip, and `paintEvent` takes the
 * same room off again to find where the chip lies. A change to one of them needs the same change
 * in the other.
 */
#include "TarnwickDesign/Components/FilterSelectionButton.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

namespace tarnwick {

FilterSelectionButton::FilterSelectionButton(const QString& name, bool isSelected, QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setChecked(isSelected);
    setText(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Setting the state from code emits no `clicked`, so a listener to that signal hears only real
// clicks and key presses.
void FilterSelectionButton::setSelected(bool selected)
{
    setChecked(selected);
    update();
}

QMarginsF FilterSelectionButton::shadowRoom() const
{
    // Room for the pill shadow and the focus ring.
    const QMarginsF shadow = ThemePainting::shadowMargins(ThemeEnvironment::themeFor(this).shadows.pill);
    // Each side gets at least 2 pixels for the ring: shadow margins of 0 above and 6 below become
    // 2 and 6.
    return QMarginsF(std::max(2.0, shadow.left()), std::max(2.0, shadow.top()), std::max(2.0, shadow.right()),
        std::max(2.0, shadow.bottom()));
}

QSize FilterSelectionButton::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QFontMetricsF metrics(theme.typography.font(FontStyleToken::captionStrong));
    const QMarginsF room = shadowRoom();
    // Rounded up so the text is not cut by a fraction of a pixel: an advance of 40.3 with a
    // padding of 12 gives 41 + 24 = 65.
    const double width = std::ceil(metrics.horizontalAdvance(text())) + 2 * theme.padding.md;
    return QSizeF(width + room.left() + room.right(), chipHeight + room.top() + room.bottom()).toSize();
}

void FilterSelectionButton::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF chip = QRectF(rect()).marginsRemoved(shadowRoom());
    const QPainterPath shape = ThemePainting::roundedRect(chip, theme.radii.xl);
    // Drawn first, so that the fill covers the part of the shadow under the chip.
    ThemePainting::paintShadow(painter, shape, theme.shadows.pill);
    const bool selected = isChecked();
    if (selected)
        painter.fillPath(shape,
            ThemeGradientStyle { &ThemeGradients::filterSelected, ThemeGradient::topToBottom(), 1.0 }.resolve(
                theme, chip));
    else
        painter.fillPath(shape, theme.colour(TARNWICK_COLOUR(ds.surface.card)));
    if (selected) {
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(hero.navyDeep)), theme.strokes.xs));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    // Painted after the fill and the outline, so neither covers the ring.
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, chip, theme.radii.xl, theme);
    painter.setFont(theme.typography.font(FontStyleToken::captionStrong));
    painter.setPen(
        theme.colour(selected ? TARNWICK_COLOUR(ds.text.onBrand) : TARNWICK_COLOUR(ds.text.primary)));
    painter.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void FilterSelectionButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Clicking toggles the chip and emits `clicked`, as the mouse does. Returning without the
        // base class keeps the key event accepted, so it does not go on to a parent.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace tarnwick
