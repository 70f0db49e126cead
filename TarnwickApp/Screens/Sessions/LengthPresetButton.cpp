#include "TarnwickApp/Screens/Sessions/LengthPresetButton.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/Typography.h"

#include <QEvent>
#include <QPainter>

namespace tarnwick {

LengthPresetButton::LengthPresetButton(int minutes, bool isSelected, QWidget* parent)
    : QAbstractButton(parent)
    , m_minutes(minutes)
    , m_selected(isSelected)
{
    setObjectName(SessionsIds::lengthPreset);
    setProperty("minutes", minutes);
    retranslate();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTheme();
}

void LengthPresetButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize LengthPresetButton::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
    return { textSize.width() + 2 * qRound(theme.padding.md),
        textSize.height() + 2 * qRound(theme.padding.xs) };
}

void LengthPresetButton::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath capsule = ThemePainting::roundedRect(area, area.height() / 2);
    if (m_selected) {
        painter.fillPath(capsule, theme.gradient(&ThemeGradients::dsButtonPrimary).brush(area));
    } else {
        painter.fillPath(capsule, theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.default_)), 1));
        painter.drawPath(capsule);
    }
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, rect(), height() / 2.0, theme);
    painter.setPen(
        theme.colour(m_selected ? TARNWICK_COLOUR(ds.text.onBrand) : TARNWICK_COLOUR(ds.text.brand)));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void LengthPresetButton::retranslate()
{
    setText(formattedDuration(m_minutes));
    setAccessibleName(text());
    updateGeometry();
}

void LengthPresetButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QAbstractButton::changeEvent(event);
}

void LengthPresetButton::applyTheme()
{
    Typography::apply(this, ThemeEnvironment::themeFor(this), FontStyleToken::bodySecondaryStrong);
    updateGeometry();
}

} // namespace tarnwick
