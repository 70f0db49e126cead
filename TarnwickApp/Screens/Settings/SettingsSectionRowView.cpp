/*
 * Draws one selectable row of the settings list and keeps it in step with its Row state. The
 * constructor builds the icon, texts and chevron holder once, then calls render() for what changes
 * and applyTheme() for the margins. Child widgets hold the icon, texts and chevron, while
 * paintEvent() draws what lies beneath them: the selection plate, the icon tile and the focus
 * ring. m_selected links the two halves, since render() sets it and the painting reads it.
 */
#include "TarnwickApp/Screens/Settings/SettingsSectionRowView.h"

#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Shell/ShellImageResource.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tarnwick {

namespace {

constexpr double selectionEndOpacity = 0.55;
constexpr double selectedTileOpacity = 0.7;
constexpr int sectionChevronSize = 10;

} // namespace

SettingsSectionRowView::SettingsSectionRowView(const SettingsPageViewModel::Row& row, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(SettingsIds::sectionRow(toString(row.section)));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    m_tile = new QWidget(this);
    // The tile, the texts and the chevron holder let mouse events through, so a press anywhere on
    // the row reaches the button itself.
    m_tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* tileLayout = new QHBoxLayout(m_tile);
    tileLayout->addWidget(new ThemeIconView(shellImageResource(tarnwick::icon(row.section)),
                              &ThemeIconSizes::sm, std::nullopt, m_tile),
        0, Qt::AlignCenter);
    layout->addWidget(m_tile, 0, Qt::AlignVCenter);

    auto* texts = new QWidget(this);
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    // The icon and this title are set once from the section; render() leaves both alone, so a row
    // must keep the section it was built with.
    m_title = new ThemedLabel(tarnwick::title(row.section), FontStyleToken::titleRow,
        TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, texts);
    m_summary = new ThemedLabel(row.summary, FontStyleToken::captionStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts);
    m_summary->setObjectName(SettingsIds::rowSummary);
    textLayout->addWidget(m_title);
    textLayout->addWidget(m_summary);
    layout->addWidget(texts, 1, Qt::AlignVCenter);

    m_chevronHolder = new QWidget(this);
    m_chevronHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    new QHBoxLayout(m_chevronHolder);
    m_chevronHolder->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chevronHolder, 0, Qt::AlignVCenter);

    render(row);
    applyTheme();
}

void SettingsSectionRowView::render(const SettingsPageViewModel::Row& row)
{
    m_summary->setSource(row.summary);
    setAccessibleName(row.title);
    setAccessibleDescription(row.summary);
    // The count test matters on the first call: for an unselected row, false equals the initial
    // m_selected, yet the holder is still empty and needs its chevron. Later calls with the same
    // selection stop here and keep the icon they have.
    if (row.isSelected == m_selected && m_chevronHolder->layout()->count() != 0)
        return;
    m_selected = row.isSelected;
    // The chevron's tint follows the selection; a new icon is cheaper than a tint setter nobody else needs.
    while (QLayoutItem* item = m_chevronHolder->layout()->takeAt(0)) {
        // takeAt() only detaches the layout item, so the old icon and the item that wrapped it are
        // both deleted by hand.
        delete item->widget();
        delete item;
    }
    m_chevronHolder->layout()->addWidget(new ThemeIconView(ImageResources::Symbols::chevronRight,
        IconSizeToken::constant(sectionChevronSize),
        m_selected ? TARNWICK_COLOUR(ds.text.brand) : TARNWICK_COLOUR(ds.text.tertiary), m_chevronHolder));
    update();
}

QSize SettingsSectionRowView::sizeHint() const
{
    // The vertical size policy is Fixed, so this hint decides the row's height. It follows the
    // margins and spacing that applyTheme() puts on the layout.
    return layout()->sizeHint();
}

QSize SettingsSectionRowView::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void SettingsSectionRowView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        const double inset = theme.padding.xxs;
        // The plate stops short of the row's edges by the theme's smallest inset used here, so
        // plates of neighbouring rows do not touch.
        const QRectF plate = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        const bool dark = ThemeEnvironment::schemeFor(this) == ColourScheme::dark;
        QColor end = dark ? theme.palette.primary500 : theme.palette.primary400;
        end.setAlphaF(selectionEndOpacity);
        // Both points share the same y, so the colour runs purely from left to right, ending at
        // the partly clear colour.
        QLinearGradient gradient(plate.topLeft(), plate.topRight());
        gradient.setColorAt(0, dark ? theme.palette.darkSurface : theme.palette.primary100);
        gradient.setColorAt(1, end);
        QPainterPath path;
        path.addRoundedRect(plate, theme.radii.md, theme.radii.md);
        painter.fillPath(path, gradient);
    }
    // The icon tile.
    const QRectF tile = QRectF(m_tile->geometry());
    // The tile is painted on the row at m_tile's geometry, beneath the icon, so it follows
    // wherever the layout puts that widget.
    QColor tileFill = theme.colour(TARNWICK_COLOUR(ds.surface.raised));
    if (m_selected) {
        // At 0.7 opacity the selected tile lets some of the gradient plate show through.
        tileFill = theme.colour(TARNWICK_COLOUR(ds.surface.card));
        tileFill.setAlphaF(selectedTileOpacity);
    }
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, theme.radii.sm, theme.radii.sm);
    painter.fillPath(tilePath, tileFill);
    // Drawn last so that the plate and tile cannot cover it. The 2 pixel inset leaves room for the
    // outer half of the pen, which is centred on the outline.
    if (hasFocus()) {
        QPen ring(theme.colour(TARNWICK_COLOUR(ds.border.focus)), theme.strokes.sm);
        painter.setPen(ring);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), theme.radii.md, theme.radii.md);
    }
}

void SettingsSectionRowView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QAbstractButton::changeEvent(event);
}

void SettingsSectionRowView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Theme sizes are fractional while layout margins are whole pixels, hence the rounding here
    // and below.
    const int pad = qRound(theme.padding.sm);
    layout()->setContentsMargins(pad, pad, pad, pad);
    static_cast<QHBoxLayout*>(layout())->setSpacing(qRound(theme.spacing.sm));
    const int tilePad = qRound(theme.padding.xsPlus);
    m_tile->layout()->setContentsMargins(tilePad, tilePad, tilePad, tilePad);
    update();
}

} // namespace tarnwick
