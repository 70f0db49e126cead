/*
 * Builds a button row partly from child widgets and partly by painting. The layout holds the icon
 * and the name, while paintEvent draws the highlight, the focus ring and the check mark into room
 * the layout leaves free. A click does not change the chosen state here: the owner listens to
 * `clicked` and calls setChosen, which schedules the repaint. Layout and painting read the same
 * theme padding, so a change to one needs the other.
 */
#include "TarnwickApp/Screens/Common/ChoiceRowView.h"

#include "TarnwickApp/Screens/Common/ElidedToolTip.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>

namespace tarnwick {

ChoiceRowView::ChoiceRowView(const QString& name, QWidget* icon, bool isChosen, QWidget* parent)
    : QAbstractButton(parent)
    , m_chosen(isChosen)
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the row but a click does not focus it, so the focus ring does not appear from
    // clicking.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
    auto* layout = new QHBoxLayout(this);
    if (icon) {
        icon->setParent(this);
        // Without this the icon would be the widget under the pointer and take the presses meant
        // for the button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(icon, 0, Qt::AlignVCenter);
    }
    m_name
        = new ThemedLabel(name, FontStyleToken::bodyDefault, std::nullopt, ThemedLabel::Lines::single, this);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_name, 1);
    // No widget stands here: the space stops the name from running under the check mark that
    // paintEvent draws.
    layout->addSpacing(checkSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Needs the layout to exist, since it writes the margins and spacing into it.
    applyPadding();
}

QString ChoiceRowView::name() const
{
    return m_name->fullText();
}

void ChoiceRowView::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    update();
}

void ChoiceRowView::applyPadding()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const double pad = theme.paddingOf(&ThemePadding::xs);
    layout()->setContentsMargins(int(pad), int(pad), int(pad), int(pad));
    layout()->setSpacing(int(theme.spacingOf(&ThemeSpacing::sm)));
}

QSize ChoiceRowView::sizeHint() const
{
    return layout()->sizeHint();
}

QSize ChoiceRowView::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void ChoiceRowView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovering || hasFocus()) {
        QColor fill = theme.colour(TARNWICK_COLOUR(ds.text.primary));
        fill.setAlphaF(0.05);
        painter.fillPath(ThemePainting::roundedRect(QRectF(rect()), theme.radiusOf(&ThemeRadii::sm)), fill);
    }
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, rect(), theme.radiusOf(&ThemeRadii::sm), theme);
    const QColor tint = m_chosen ? theme.colour(TARNWICK_COLOUR(ds.brand.indigo))
                                 : theme.colour(TARNWICK_COLOUR(ds.text.tertiary));
    const auto image
        = m_chosen ? ImageResources::Symbols::checkmarkCircleFill : ImageResources::Symbols::circle;
    const double pad = theme.paddingOf(&ThemePadding::xs);
    // Right-aligned inside the padding and centred in height: in a row 200 wide and 32 high with a
    // padding of 8, the mark starts at x = 200 - 8 - 16 = 176 and y = 8.
    const QRectF check(width() - pad - checkSize, (height() - checkSize) / 2.0, checkSize, checkSize);
    painter.drawImage(
        check, ImageAssets::render(image, QSize(checkSize, checkSize), tint, devicePixelRatioF()));
}

void ChoiceRowView::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ChoiceRowView::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool ChoiceRowView::event(QEvent* event)
{
    // The name label lets the pointer through to the row, so the row shows the tooltip.
    if (event->type() == QEvent::ToolTip) {
        showToolTipOfElided(*static_cast<QHelpEvent*>(event), { m_name }, this);
        // Handled here even when no tooltip is shown, so the button's default tooltip handling
        // does not run.
        return true;
    }
    return QAbstractButton::event(event);
}

void ChoiceRowView::changeEvent(QEvent* event)
{
    // The layout keeps plain numbers, not a link to the theme, so they are read again here; the
    // colours need no such step because each paint asks for them.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyPadding();
    QAbstractButton::changeEvent(event);
}

} // namespace tarnwick
