/*
 * Draws a rule one pixel high by filling the widget with its variant's colour, which is looked up
 * in the theme at each paint.
 */
#include "TarnwickDesign/Components/DividerView.h"

#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>

namespace tarnwick {

DividerView::DividerView(DividerVariant variant, QWidget* parent)
    : QWidget(parent)
    , m_variant(variant)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(1);
}

void DividerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeEnvironment::themeFor(this).colour(colourOf(m_variant)));
}

} // namespace tarnwick
