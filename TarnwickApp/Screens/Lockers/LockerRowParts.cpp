/*
 * Supplies the two row widgets that locker cards are built from: a clickable one ending in a
 * chevron and a plain one. Both paint their optional hairline through the same helper, so they
 * look alike in one card. The clickable row keeps its contents in an inner widget, which lets it
 * dim them on hover while the line and focus ring stay at full strength.
 */
#include "TarnwickApp/Screens/Lockers/LockerRowParts.h"

#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr int kLockerChevron = 11;
constexpr int kLockerLeastGap = 8;

// The line lies inside the widget, along its bottom edge: with a height of 60 and a stroke of 1 it
// fills from y 59 to 60.
void paintLockerDivider(QWidget* widget)
{
    const Theme& theme = ThemeEnvironment::themeFor(widget);
    QPainter painter(widget);
    const double line = theme.strokeOf(&ThemeStrokes::xs);
    painter.fillRect(QRectF(0, widget->height() - line, widget->width(), line),
        theme.colour(TARNWICK_COLOUR(ds.border.default_)));
}

} // namespace

// `texts` is required; `leading` and `trailing` may be null and then take no place in the row.
LockerLinkRow::LockerLinkRow(
    QWidget* leading, QWidget* texts, QWidget* trailing, bool showsDivider, QWidget* parent)
    : QAbstractButton(parent)
    , m_showsDivider(showsDivider)
{
    setCursor(Qt::PointingHandCursor);
    // A click doesn't give the row focus, so the ring doesn't appear just because it was pressed.
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    auto* content = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, this);
    // The contents would otherwise receive the mouse themselves; this way presses anywhere on the
    // row reach the button.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(content);
    if (leading)
        content->addWidget(leading);
    content->addWidget(texts, 1);
    content->boxLayout()->addSpacing(kLockerLeastGap);
    if (trailing)
        content->addWidget(trailing);
    content->addWidget(new ThemeIconView(ImageResources::Symbols::chevronRight,
        IconSizeToken::constant(kLockerChevron), TARNWICK_COLOUR(ds.text.tertiary)));
    // Set on the contents, not on the row, because an effect covers everything its widget paints,
    // and the row paints the hairline and ring itself.
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1);
    content->setGraphicsEffect(m_opacity);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize LockerLinkRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize LockerLinkRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void LockerLinkRow::setHovering(bool hovering)
{
    m_hovering = hovering;
    m_opacity->setOpacity(hovering ? hoverOpacity : 1.0);
}

void LockerLinkRow::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void LockerLinkRow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void LockerLinkRow::paintEvent(QPaintEvent*)
{
    if (m_showsDivider)
        paintLockerDivider(this);
    if (hasFocus()) {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        // Opened after the divider's painter has ended, since a widget takes one active painter at
        // a time.
        QPainter painter(this);
        ThemePainting::paintFocusRingWithin(painter, rect(), theme.radiusOf(&ThemeRadii::sm), theme);
    }
}

LockerDividedRow::LockerDividedRow(bool showsDivider, QWidget* parent)
    : QWidget(parent)
    , m_showsDivider(showsDivider)
{ }

void LockerDividedRow::paintEvent(QPaintEvent*)
{
    if (m_showsDivider)
        paintLockerDivider(this);
}

} // namespace tarnwick
