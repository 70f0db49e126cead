/*
 * Builds a text link with a chevron that acts as one button. The row inside draws the icon and
 * text, while the button handles clicks, the accessible name and the focus ring. Its left margin,
 * once aligned with cards, shifts the row and the ring together.
 */
#include "TarnwickDesign/Components/BackLinkView.h"

#include "TarnwickDesign/Components/CardEdge.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

// m_text takes a copy because the parameter is moved into the label further down; the copy is what
// the accessible name is later resolved from.
BackLinkView::BackLinkView(ThemedLabel::Text text, QWidget* parent)
    : QAbstractButton(parent)
    , m_text(text)
{
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click navigates away, so it need not take the focus.
    setFocusPolicy(Qt::TabFocus);
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, this);
    // Lets clicks on the icon and text fall through to the button, which would otherwise not
    // receive them.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(new ThemeIconView(ImageResources::Symbols::chevronLeft,
        IconSizeToken::constant(chevronSize), TARNWICK_COLOUR(ds.text.link)));
    row->addWidget(new ThemedLabel(std::move(text), FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.link), ThemedLabel::Lines::single));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    nameForAccessibility();
}

void BackLinkView::alignWithCards()
{
    m_alignsWithCards = true;
    // Also run again on a palette change, so the room is measured afresh for the current theme.
    layout()->setContentsMargins(CardEdge::room(this), 0, 0, 0);
}

void BackLinkView::nameForAccessibility()
{
    // Resolved here rather than read from the label: the label retranslates only after this widget.
    setAccessibleName(resolvedText(m_text));
}

void BackLinkView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        nameForAccessibility();
    if (event->type() == QEvent::PaletteChange && m_alignsWithCards)
        alignWithCards();
    QAbstractButton::changeEvent(event);
}

QSize BackLinkView::sizeHint() const
{
    // The base class knows nothing of the row, so the size comes from the layout, margins
    // included.
    return layout()->sizeHint();
}

void BackLinkView::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    // Leaves the alignment margin outside the ring: with a margin of 10 in a width of 100, the
    // ring spans 10 to 100.
    const QRect link = rect().adjusted(layout()->contentsMargins().left(), 0, 0, 0);
    ThemePainting::paintFocusRingWithin(painter, link, theme.radiusOf(&ThemeRadii::sm), theme);
}

} // namespace tarnwick
