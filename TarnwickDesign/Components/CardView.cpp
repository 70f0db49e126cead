/*
 * Draws a card's shadow, fill and border around one content widget. The look's shadow decides the
 * geometry: `shadowRoom` turns it into margins, `cardRect` takes them off the widget, and
 * `applyTheme` adds them to the padding of the layout. The border has one painter at a time,
 * either the card's own `paintEvent` or a child overlay made by `setBorderOverContent`. A palette
 * change is taken as the sign of a new theme and sets the margins again.
 */
#include "TarnwickDesign/Components/CardView.h"

#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// The card's border, above the card's content.
class CardBorderOverlay final : public QWidget
{
public:
    explicit CardBorderOverlay(CardView* card, const ThemePainting::Card& look)
        : QWidget(card)
        , m_card(card)
        , m_look(look)
    {
        // The overlay covers the whole card, so without this it would take the clicks meant for
        // the content beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_look.border)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The overlay has the card's own `rect()` as its geometry, so the card's coordinates hold
        // here unchanged.
        ThemePainting::paintBorder(painter, m_card->cardRect(), ThemeEnvironment::themeFor(this),
            m_look.radius, m_look.borderWidth, *m_look.border, m_look.placement);
    }

private:
    CardView* m_card;
    ThemePainting::Card m_look;
};

} // namespace

CardView::CardView(QWidget* content, ThemePainting::Card look, PaddingToken padding, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_look(look)
    , m_padding(padding)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(content);
    // A card spans the column it is in, as the settings card does; a caller may fix its width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Comes after the layout is made, since it sets margins through `layout()`.
    applyTheme();
}

QMarginsF CardView::shadowRoom() const
{
    if (!m_look.shadow)
        return {};
    return ThemePainting::shadowMargins(ThemeEnvironment::themeFor(this).shadow(*m_look.shadow));
}

QRectF CardView::cardRect() const
{
    return QRectF(rect()).marginsRemoved(shadowRoom());
}

void CardView::setBorderOverContent(bool over)
{
    if (over == bool(m_borderOverlay))
        return;
    if (over) {
        m_borderOverlay = new CardBorderOverlay(this, m_look);
        m_borderOverlay->setGeometry(rect());
        m_borderOverlay->raise();
        m_borderOverlay->show();
    } else {
        delete m_borderOverlay;
        m_borderOverlay = nullptr;
    }
    update();
}

void CardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ThemePainting::Card look = m_look;
    // The overlay draws the border now; drawn here as well, a translucent border would show twice.
    if (m_borderOverlay)
        look.border.reset();
    ThemePainting::paintCard(painter, cardRect(), ThemeEnvironment::themeFor(this), look);
}

void CardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_borderOverlay) {
        m_borderOverlay->setGeometry(rect());
        m_borderOverlay->raise();
    }
}

void CardView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void CardView::applyTheme()
{
    const double pad = ThemeEnvironment::themeFor(this).paddingOf(m_padding);
    const QMarginsF room = shadowRoom();
    // Room and padding are summed before rounding: 7.4 + 12.4 gives 20, where rounding each first
    // would give 19.
    layout()->setContentsMargins(qRound(room.left() + pad), qRound(room.top() + pad),
        qRound(room.right() + pad), qRound(room.bottom() + pad));
    update();
}

} // namespace tarnwick
