/*
 * Lays out one row's icon and title with child widgets, while paintEvent draws the fill, outline,
 * tile and focus ring beneath them. Two flags drive the look: fillOpacity() turns m_selected and
 * m_hovering into the fill that paintEvent uses. Palette changes go through applyTheme() and
 * selection changes through applySelection(). The constructor calls both last, because they use
 * the layouts and the title label without null checks.
 */
#include "TarnwickApp/Screens/Shell/SidebarRowView.h"

#include "TarnwickApp/Screens/Shell/ShellImageResource.h"
#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr double kSelectedFill = 0.17;
constexpr double kHoverFill = 0.08;
constexpr double kSelectedOutline = 0.16;
constexpr double kTitleOpacityAtRest = 0.86;

} // namespace

SidebarRowView::SidebarRowView(const PageEntry& item, QWidget* parent)
    : QAbstractButton(parent)
    , m_item(item.page)
    , m_titleText(item.title)
{
    setObjectName(QStringLiteral("sidebarRow-") + toString(item.page));
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    // Only reserves room for the icon: paintEvent draws the visible tile at this widget's
    // geometry, so the tile follows the layout.
    m_iconTile = new QWidget(this);
    m_iconTile->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* tileLayout = new QHBoxLayout(m_iconTile);
    m_icon = new ThemeIconView(shellImageResource(item.icon), &ThemeIconSizes::sm, std::nullopt, m_iconTile);
    tileLayout->addWidget(m_icon, 0, Qt::AlignCenter);
    layout->addWidget(m_iconTile, 0, Qt::AlignVCenter);

    m_title = new ThemedLabel(item.title, FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.onBrand),
        ThemedLabel::Lines::single, this);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_title, 1, Qt::AlignVCenter);

    applyTheme();
    applySelection();
}

void SidebarRowView::setSelected(bool selected)
{
    // SidebarView calls this on its rows whenever the page changes; leaving early spares the
    // unchanged rows a new layout and repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    applySelection();
}

double SidebarRowView::fillOpacity() const
{
    if (m_selected)
        return kSelectedFill;
    return m_hovering ? kHoverFill : 0;
}

// With the Fixed vertical policy this is also the height the row gets, so it follows the title
// font and the theme paddings.
QSize SidebarRowView::sizeHint() const
{
    return layout()->sizeHint();
}

QSize SidebarRowView::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void SidebarRowView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor onBrand = theme.colour(TARNWICK_COLOUR(ds.text.onBrand));
    const QRectF row = rect();
    const double radius = theme.radiusOf(&ThemeRadii::md);
    if (fillOpacity() > 0)
        painter.fillPath(ThemePainting::roundedRect(row, radius), withOpacity(onBrand, fillOpacity()));
    if (m_selected) {
        // A pen is centred on its path, so the path moves in by the inset to keep the line inside
        // the row. The radius shrinks by the same amount to keep the corners concentric: radius 8
        // with an inset of 0.5 gives 7.5.
        const double width = theme.strokeOf(&ThemeStrokes::xs);
        const double inset = ThemePainting::borderInset(width, ThemeBorderPlacement::inside);
        painter.setPen(QPen(withOpacity(onBrand, kSelectedOutline), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(
            ThemePainting::roundedRect(row.adjusted(inset, inset, -inset, -inset), radius - inset));
    }

    // The icon tile: canvas colour on a soft shadow, a little stronger when selected.
    const QRectF tile = QRectF(m_iconTile->geometry());
    const QPainterPath tileShape = ThemePainting::roundedRect(tile, theme.radiusOf(&ThemeRadii::sm));
    // Painted before the tile's fill, which then covers the part of the shadow under the tile.
    ThemePainting::paintShadow(
        painter, tileShape, m_selected ? theme.shadows.sidebarTileSelected : theme.shadows.sidebarTile);
    painter.fillPath(tileShape, theme.colour(TARNWICK_COLOUR(ds.bg.canvas)));
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, row, radius, theme, true);
}

void SidebarRowView::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarRowView::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarRowView::changeEvent(QEvent* event)
{
    // The accessible name is a plain string, so a language change has to resolve it again;
    // applyTheme() sets it the first time.
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    else if (event->type() == QEvent::LanguageChange)
        setAccessibleName(m_titleText.resolve());
    QAbstractButton::changeEvent(event);
}

void SidebarRowView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int pad = qRound(theme.padding.xsPlus);
    // The cast holds because the constructor installs a QHBoxLayout on the row; another layout
    // type there would break it.
    auto* box = static_cast<QHBoxLayout*>(layout());
    box->setContentsMargins(pad, pad, pad, pad);
    box->setSpacing(qRound(theme.spacing.sm));
    const int tilePad = qRound(theme.padding.xs);
    m_iconTile->layout()->setContentsMargins(tilePad, tilePad, tilePad, tilePad);
    setAccessibleName(m_titleText.resolve());
}

void SidebarRowView::applySelection()
{
    m_title->setTextStyle(m_selected ? FontStyleToken::bodyStrong : FontStyleToken::bodyDefault);
    m_title->setTextOpacity(m_selected ? 1.0 : kTitleOpacityAtRest);
    // The button is not checkable, so the description is what tells assistive technology about the
    // selection.
    setAccessibleDescription(m_selected ? QStringLiteral("selected") : QString());
    // The strong text style can change the title's size, so the parent layout must ask for the
    // size hint again.
    updateGeometry();
    update();
}

} // namespace tarnwick
