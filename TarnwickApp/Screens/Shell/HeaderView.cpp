/*
 * Lays out an icon beside two stacked texts in a bar of fixed height, and paints the bar's fill
 * and bottom line itself. Colours are read from the theme at each paint, but the side margins are
 * stored in the layout, so applyTheme must run again whenever the theme or the trailing reserve
 * changes.
 */
#include "TarnwickApp/Screens/Shell/HeaderView.h"

#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

HeaderView::HeaderView(const Content& content, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(ShellIds::pageHeader);
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, this);
    layout->addWidget(row, 0, Qt::AlignVCenter);
    row->addWidget(new ThemeIconView(content.icon, &ThemeIconSizes::xl, std::nullopt, row));
    auto* texts = new ColumnView(Qt::AlignLeft, SpacingToken::constant(ThemeSpacing::none), row);
    m_title = new ThemedLabel(
        content.title, FontStyleToken::titleScreen, std::nullopt, ThemedLabel::Lines::single, texts);
    m_title->setObjectName(ShellIds::pageHeaderTitle);
    m_subtitle = new ThemedLabel(
        content.subtitle, FontStyleToken::bodyDefault, std::nullopt, ThemedLabel::Lines::single, texts);
    m_subtitle->setObjectName(ShellIds::pageHeaderSubtitle);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The stretch gives the texts all the width the icon leaves, so a larger trailing margin
    // narrows them and not the icon.
    row->addWidget(texts, 1);
    applyTheme();
}

void HeaderView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
    const double hairline = theme.strokeOf(&ThemeStrokes::xs);
    // The line lies inside the bar: at a thickness of 1 it covers y 63 to 64.
    painter.fillRect(
        QRectF(0, barHeight - hairline, width(), hairline), theme.colour(TARNWICK_COLOUR(ds.border.input)));
}

void HeaderView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void HeaderView::setTrailingReserve(int width)
{
    // ContentView sets the reserve again at every resize of its detail column; an unchanged width
    // leaves the layout alone.
    if (width == m_trailingReserve)
        return;
    m_trailingReserve = width;
    applyTheme();
}

void HeaderView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int side = qRound(theme.padding.xxxl);
    // The reserve is added to the trailing padding: a side of 30 and a reserve of 100 give margins
    // of 30 and 130.
    layout()->setContentsMargins(side, 0, side + m_trailingReserve, 0);
}

} // namespace tarnwick
