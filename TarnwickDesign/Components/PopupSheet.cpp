/*
 * Paints a themed rounded card behind a scroll area that fills the sheet and holds the content,
 * and hands focus steps to PopupFocus with itself as the popup.
 */
#include "TarnwickDesign/Components/PopupSheet.h"

#include "TarnwickDesign/Components/FitScrollArea.h"
#include "TarnwickDesign/Components/PopupFocus.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

PopupSheet::PopupSheet(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A window too short for the popup scrolls it rather than squashing it.
    layout->addWidget(new FitScrollArea(content, this));
}

void PopupSheet::paintEvent(QPaintEvent*)
{
    // Looked up at each paint instead of stored, so a repaint uses the theme that applies then.
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = rect();
    const ThemeGradientStyle sheet { &ThemeGradients::dsSheet, ThemeGradient::topToBottom(), 1.0 };
    painter.fillPath(
        ThemePainting::roundedRect(card, theme.radiusOf(&ThemeRadii::lg)), sheet.resolve(theme, card));
}

// Qt passes a child's Tab up through its parents by this call; answering it here stops it at the
// sheet.
bool PopupSheet::focusNextPrevChild(bool next)
{
    return PopupFocus::moveWithin(this, next);
}

} // namespace tarnwick
