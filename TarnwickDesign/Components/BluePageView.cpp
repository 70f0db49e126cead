/*
 * Centres the caller's content in a column and paints a theme gradient behind it over the whole
 * widget. Padding and text colour are set by applyTheme, at construction and on palette changes,
 * while the gradient is resolved at each paint and so needs no refreshing.
 */
#include "TarnwickDesign/Components/BluePageView.h"

#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>

namespace tarnwick {

BluePageView::BluePageView(QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxxl, this);
    column->addWidget(content);
    layout->addWidget(column, 0, 0, Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    applyTheme();
}

void BluePageView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    // Resolved against the full rectangle, so the gradient stretches with the page.
    const ThemeGradientStyle style { &ThemeGradients::bluePageAdaptive, std::nullopt, 1.0 };
    painter.fillRect(rect(), style.resolve(theme, rect()));
}

void BluePageView::changeEvent(QEvent* event)
{
    // setPalette in applyTheme sends a PaletteChange to this same widget before it returns.
    // Without the m_applying check the two would call each other again.
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyTheme();
    QWidget::changeEvent(event);
}

void BluePageView::applyTheme()
{
    m_applying = true;
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int pad = qRound(theme.padding.xxl);
    layout()->setContentsMargins(pad, pad, pad, pad);
    // Everything inside reads in the primary text colour unless it sets its own.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, theme.colour(TARNWICK_COLOUR(ds.text.primary)));
    setPalette(palette);
    m_applying = false;
}

} // namespace tarnwick
