/*
 * Lays out a caller's label beside a small remove button and paints the rounded plate behind them.
 * The button's click is passed on as `removeRequested`; the row does not remove itself, so the
 * owner has to act on the signal. Colours are looked up at each paint, while margins, spacing and
 * texts are stored in the widgets and set again by `applyTheme` when the palette or language
 * changes.
 */
#include "TarnwickApp/Screens/AppGroups/ChosenRowView.h"

#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickApp/Screens/Common/ElidedToolTip.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr int kRemoveSize = 16;

// The plain remove button: a filled cross in the tertiary text colour.
class RemoveButton final : public QAbstractButton
{
public:
    explicit RemoveButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // Leaves a border around the cross that can also be clicked: the button is 20 wide and the
        // cross 16, so `paintEvent` starts it at (20 - 16) / 2 = 2 from each edge.
        setFixedSize(kRemoveSize + 4, kRemoveSize + 4);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        const QRectF frame(
            (width() - kRemoveSize) / 2.0, (height() - kRemoveSize) / 2.0, kRemoveSize, kRemoveSize);
        QColor tint = theme.colour(TARNWICK_COLOUR(ds.text.tertiary));
        // Shows the press; a factor of 130 divides the colour's brightness by 1.3, so 195 becomes
        // 150.
        if (isDown())
            tint = tint.darker(130);
        // The pixel ratio is passed along so that the cross is drawn sharply on high-density
        // screens.
        painter.drawImage(frame,
            ImageAssets::render(ImageResources::Symbols::xmarkCircleFill, QSize(kRemoveSize, kRemoveSize),
                tint, devicePixelRatioF()));
    }
};

} // namespace

// Takes the label over as a child, so it is deleted with the row. `applyTheme` comes last because
// it uses both the layout and `m_remove`.
ChosenRowView::ChosenRowView(QWidget* label, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    label->setParent(this);
    layout->addWidget(label, 1);
    layout->addSpacing(leastGap);
    m_remove = new RemoveButton(this);
    m_remove->setObjectName(AppGroupsIds::removeButton);
    layout->addWidget(m_remove, 0, Qt::AlignVCenter);
    connect(m_remove, &QAbstractButton::clicked, this, &ChosenRowView::removeRequested);
    // The height stays at the layout's hint, so rows in a tall column are not stretched.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyTheme();
}

void ChosenRowView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QMarginsF pad = ThemePainting::paddingAxes(theme, &ThemePadding::sm, &ThemePadding::xs);
    layout()->setContentsMargins(pad.toMargins());
    layout()->setSpacing(int(theme.spacingOf(&ThemeSpacing::sm)));
    m_remove->setToolTip(ButtonLabels::remove.resolve());
    m_remove->setAccessibleName(ButtonLabels::remove.resolve());
}

void ChosenRowView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ThemePainting::roundedRect(QRectF(rect()), cornerRadius),
        theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, rect(), cornerRadius, theme);
}

bool ChosenRowView::event(QEvent* event)
{
    // Tooltip requests that a child leaves unanswered arrive here; the remove button has a tooltip
    // of its own and answers for itself. Qt sends this event type as a `QHelpEvent`, which makes
    // the cast valid, and returning true stops the request from going on to the parent.
    if (event->type() == QEvent::ToolTip) {
        showToolTipOfElided(*static_cast<QHelpEvent*>(event), findChildren<ThemedLabel*>(), this);
        return true;
    }
    return QWidget::event(event);
}

void ChosenRowView::changeEvent(QEvent* event)
{
    // Both kinds lead to the same call, since it sets the theme's measures as well as the
    // translated button text. The base class still gets the event afterwards.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tarnwick
