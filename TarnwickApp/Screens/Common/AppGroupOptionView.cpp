/*
 * Lays out and paints a selectable row for one app group: icon tile, name, summary and selection
 * mark. The row holds the selection in m_selected, which changes only through setSelected; both
 * the row's own painting and the mark read it from there. The child widgets let the mouse through,
 * so the whole row acts as one button. Theme and language changes arrive in changeEvent, which
 * renews the spacing or the summary.
 */
#include "TarnwickApp/Screens/Common/AppGroupOptionView.h"

#include "TarnwickApp/Screens/Common/AppGroupIconTile.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tarnwick {
namespace {

constexpr int kMarkSize = 18;

// The selection mark: a filled disc with a tick when selected, an empty ring otherwise.
class SelectionMark final : public QWidget
{
public:
    // Keeps the row and not a copy of the selection, so the mark cannot disagree with it but has
    // to be repainted when it changes.
    explicit SelectionMark(const AppGroupOptionView* row, QWidget* parent)
        : QWidget(parent)
        , m_row(row)
    {
        setFixedSize(kMarkSize, kMarkSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (!m_row->isSelected()) {
            painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.text.tertiary)), 1.5));
            painter.drawEllipse(disc);
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
        painter.drawEllipse(disc);
        QPainterPath tick;
        // The points are fractions of the disc, so the tick scales with kMarkSize. At 18 the disc
        // is 16 wide from 1, and the tick runs from about (5.5, 9.3) down to (8.0, 11.9) and up to
        // (12.5, 6.8).
        tick.moveTo(disc.left() + disc.width() * 0.28, disc.top() + disc.height() * 0.52);
        tick.lineTo(disc.left() + disc.width() * 0.44, disc.top() + disc.height() * 0.68);
        tick.lineTo(disc.left() + disc.width() * 0.72, disc.top() + disc.height() * 0.36);
        painter.setPen(QPen(
            theme.colour(TARNWICK_COLOUR(ds.text.onBrand)), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }

private:
    const AppGroupOptionView* m_row;
};

} // namespace

AppGroupOptionView::AppGroupOptionView(
    const AppGroup& group, bool isSelected, const IconProvider& iconFor, QWidget* parent)
    : QAbstractButton(parent)
    , m_group(group)
    , m_selected(isSelected)
{
    const QString name = PresetAppGroup::displayName(group.id, group.name);
    setAccessibleName(name);
    // Keeps Qt from toggling any state on a click; the owner decides and calls setSelected.
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    auto* picture = new AppGroupIconTile(group, iconFor, this);
    // The tile itself is not kept as a member, so its count is copied for iconCount.
    m_iconCount = picture->iconCount();
    layout->addWidget(picture);

    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    // Lets clicks on the name or summary reach the row.
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name = new ThemedLabel(
        name, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single, texts);
    m_summary = new ThemedLabel(SessionTexts::appGroupSummary(group), FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, texts);
    texts->addWidget(m_name);
    texts->addWidget(m_summary);
    layout->addWidget(texts, 1);
    layout->addSpacing(8);
    m_mark = new SelectionMark(this, this);
    layout->addWidget(m_mark, 0, Qt::AlignVCenter);
    // Needs the layout created above, because it sets that layout's margins and spacing.
    applyTheme();
}

void AppGroupOptionView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The mark and the row's fill and border all depend on the selection, so both widgets are
    // asked to repaint.
    m_mark->update();
    update();
}

void AppGroupOptionView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    // Hovering gives the same fill as being selected; the border's colour and width and the mark
    // still tell the two apart.
    const bool raised = m_selected || m_hovering;
    painter.fillPath(ThemePainting::roundedRect(area, cornerRadius),
        theme.colour(raised ? TARNWICK_COLOUR(ds.surface.card) : TARNWICK_COLOUR(ds.surface.raised)));
    const double width = m_selected ? 2 : 1;
    // A stroke is centred on its path, so the path moves in by half the pen and its radius shrinks
    // by the same amount. Selected, that is 1 in with radius 13; otherwise 0.5 in with radius
    // 13.5. Either way the outer edge follows the filled shape.
    const QRectF inner = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(
        theme.colour(m_selected ? TARNWICK_COLOUR(ds.border.selected) : TARNWICK_COLOUR(ds.border.default_)),
        width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ThemePainting::roundedRect(inner, cornerRadius - width / 2));
    // Drawn last so that the fill and border do not cover the ring.
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, area, cornerRadius, theme);
}

void AppGroupOptionView::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AppGroupOptionView::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void AppGroupOptionView::changeEvent(QEvent* event)
{
    // The labels are not touched here; only the row's own margins and spacing are read again from
    // the theme. For a new language the summary is rebuilt from m_group, the row's own copy of the
    // group.
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    else if (event->type() == QEvent::LanguageChange)
        m_summary->setSource(SessionTexts::appGroupSummary(m_group));
    QAbstractButton::changeEvent(event);
}

void AppGroupOptionView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The cast relies on the constructor having installed a QHBoxLayout; another kind of layout
    // there would need a change here too.
    auto* row = static_cast<QHBoxLayout*>(layout());
    const QMarginsF margins = ThemePainting::paddingAxes(theme, &ThemePadding::md, &ThemePadding::sm);
    row->setContentsMargins(margins.toMargins());
    row->setSpacing(qRound(theme.spacing.md));
}

} // namespace tarnwick
