#include "TarnwickApp/Screens/Shell/PageView.h"

#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickDesign/Components/FitScrollArea.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

PageView::PageView(std::optional<HeaderView::Content> header, QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (header) {
        m_header = new HeaderView(*header, this);
        layout->addWidget(m_header);
    }
    m_contentArea = new QWidget(this);
    m_contentArea->setObjectName(ShellIds::pageContent);
    auto* areaLayout = new QVBoxLayout(m_contentArea);
    // The content takes the full width (so text that wraps is measured at the width it gets). A page
    // that scrolls by itself takes the full height too, or it would be cut off at its first screenful;
    // any other content sits at the top, and scrolls when the window is too short for it.
    areaLayout->addWidget(content);
    if (areaLayout->itemAt(0)->expandingDirections() & Qt::Vertical) {
        areaLayout->setStretch(0, 1);
    } else {
        areaLayout->removeWidget(content);
        areaLayout->addWidget(new FitScrollArea(content, m_contentArea));
        areaLayout->addStretch();
    }
    layout->addWidget(m_contentArea, 1);
    // The header's shadow falls over the content: the content area is see-through and the page
    // paints the shadow under it.
    if (m_header)
        m_header->raise();
    applyTheme();
}

void PageView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme.colour(TARNWICK_COLOUR(ds.bg.canvas)));
    if (m_header) {
        QPainterPath bar;
        bar.addRect(QRectF(m_header->geometry()));
        ThemePainting::paintShadow(painter, bar, theme.shadow(&ThemeShadows::header));
    }
}

void PageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void PageView::applyTheme()
{
    const int pad = qRound(ThemeEnvironment::themeFor(this).padding.page);
    m_contentArea->layout()->setContentsMargins(pad, pad, pad, pad);
}

} // namespace tarnwick
