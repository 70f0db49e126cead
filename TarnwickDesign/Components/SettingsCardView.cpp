/*
 * Builds a card from nested widgets: this view holds a CardView, which holds a column of a header
 * bar and a body, and the body holds the caller's content. The structure is made once in the
 * constructor; after that only the margins of the header and the body change, set by applyTheme()
 * on construction and on each palette change. The painted parts, the header's gradient and the
 * icon's tile, look up the theme whenever they paint. The header rounds its own top corners with
 * the same cornerRadius that the card's look gets, so the two outlines must change together.
 */
#include "TarnwickDesign/Components/SettingsCardView.h"

#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// An 18 image centred in a 24 frame leaves 3 of the tile visible on each side.
constexpr double kIconImage = 18;
constexpr double kIconFrame = 24;
constexpr double kIconRadius = 8;

// The header's icon: the image on a small translucent tile.
class HeaderIcon final : public QWidget
{
public:
    HeaderIcon(ImageResource image, QWidget* parent)
        : QWidget(parent)
    {
        // A fixed size keeps the header's row from stretching the tile out of its square.
        setFixedSize(int(kIconFrame), int(kIconFrame));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new ThemeIconView(image, IconSizeToken::constant(kIconImage),
                              TARNWICK_COLOUR(ds.text.onBrand), this),
            0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ThemePainting::roundedRect(rect(), kIconRadius),
            ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.overlay.white18)));
    }
};

// The header bar on the card-header gradient.
class Header final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeGradientStyle style { &ThemeGradients::cardHeader, std::nullopt, 1.0 };
        // The card's rounded top corners cut the gradient.
        const double r = SettingsCardView::cornerRadius;
        // The two zeros leave square the corners where the header meets the body.
        painter.fillPath(ThemePainting::roundedRect(rect(), r, 0, 0, r), style.resolve(theme, rect()));
    }
};

} // namespace

SettingsCardView::SettingsCardView(
    const LocalizedText& title, std::optional<ImageResource> icon, QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    // The header bar reaches the card's edge, so the border goes over it; this card has no inner highlight.
    auto* inner = new QWidget;
    // No margins and no spacing, so the header touches the card's edges and the body follows
    // directly under it.
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new Header(inner);
    m_header->setObjectName(ComponentIds::cardHeader);
    m_header->setMinimumHeight(headerMinimumHeight);
    auto* headerLayout = new QVBoxLayout(m_header);
    // The gap is named as a theme member, not as a constant, so the row reads it again when the
    // theme changes.
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, m_header);
    // Only a vertical alignment is given: the row is centred when the minimum height leaves room
    // to spare, yet still takes the full width.
    headerLayout->addWidget(row, 0, Qt::AlignVCenter);
    // Without an icon nothing is put in its place, and the title starts at the header's side
    // margin.
    if (icon)
        row->addWidget(new HeaderIcon(*icon, row));
    m_title = new ThemedLabel(
        title, FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single, row);
    m_title->setObjectName(ComponentIds::cardTitle);
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    // The stretch gives the title all the width that the icon leaves.
    row->addWidget(m_title, 1);
    column->addWidget(m_header);

    m_body = new QWidget(inner);
    auto* bodyLayout = new QVBoxLayout(m_body);
    // The column adds no gap of its own; the space around the content comes from the body's
    // margins.
    auto* bodyColumn = new ColumnView(Qt::AlignLeft, SpacingToken::constant(ThemeSpacing::none), m_body);
    // Across the whole card: the card's height is measured at its width, so content left at its own
    // narrower width would wrap onto more lines than there is room for.
    bodyColumn->boxLayout()->addWidget(content);
    bodyLayout->addWidget(bodyColumn);
    column->addWidget(m_body);

    ThemePainting::Card look;
    // The same constant that Header::paintEvent() uses for its top corners.
    look.radius = RadiusToken::constant(cornerRadius);
    look.borderWidth = StrokeToken::constant(1);
    look.innerHighlight = false;
    // Zero padding lets the header reach the card's edge; the inner spacing is left to the header
    // and body margins.
    m_card = new CardView(inner, look, PaddingToken::constant(ThemePadding::none), this);
    m_card->setBorderOverContent(true);
    auto* layout = new QVBoxLayout(this);
    // Cleared because a new layout otherwise takes the style's default margins, which would inset
    // the card.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_card);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Must come last: it reaches through m_header and m_body to their layouts.
    applyTheme();
}

QRectF SettingsCardView::cardRect() const
{
    // m_card reports the rectangle in its own coordinates, so its position is added to give this
    // view's. With the card at (4, 6), a rectangle starting at (2, 2) becomes one starting at (6,
    // 8).
    return m_card->cardRect().translated(m_card->pos());
}

void SettingsCardView::changeEvent(QEvent* event)
{
    // The gradient and the tile pick up a new theme when they repaint, but layout margins are
    // stored numbers and have to be set again.
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void SettingsCardView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The side inset is a fixed value shared by the header and the body, so the title row and the
    // content start at the same x. The vertical insets come from the current theme.
    const int side = qRound(ThemePadding::mdPlus);
    m_header->layout()->setContentsMargins(side, qRound(theme.padding.sm), side, qRound(theme.padding.sm));
    m_body->layout()->setContentsMargins(side, qRound(theme.padding.xxs), side, qRound(theme.padding.xxs));
}

} // namespace tarnwick
