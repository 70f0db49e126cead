/*
 * Provides a clickable row area and two helpers that act on a row widget. The button takes its
 * size from the caller's layout, and one opacity effect, made in the constructor, is switched on
 * when the pointer enters and off when it leaves. The contents margins and the focus ring belong
 * together: the margins reserve the space the ring is painted in.
 */
#include "TarnwickDesign/Components/RowParts.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QtMath>

namespace tarnwick {

PlainRowButton::PlainRowButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_fade(new QGraphicsOpacityEffect(this))
{
    m_fade->setOpacity(1.0);
    // Off at rest, so the row is painted directly and not through an offscreen pass.
    m_fade->setEnabled(false);
    setGraphicsEffect(m_fade);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const int room = ringRoom();
    setContentsMargins(room, room, room, room);
}

int PlainRowButton::ringRoom()
{
    // The ring's width and gap are the same in both themes.
    return qCeil(ThemePainting::focusRingRoom(ThemeEnvironment::current())) + 1;
}

QSize PlainRowButton::sizeHint() const
{
    // The layout's total size includes this widget's contents margins, so the ring's room is
    // counted.
    return layout() ? layout()->totalSizeHint() : QSize();
}

QSize PlainRowButton::minimumSizeHint() const
{
    return layout() ? layout()->totalMinimumSize() : QSize();
}

void PlainRowButton::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    ThemePainting::paintFocusRingWithin(painter, rect(), theme.radiusOf(&ThemeRadii::sm), theme);
}

void PlainRowButton::enterEvent(QEnterEvent* event)
{
    m_fade->setOpacity(0.75);
    m_fade->setEnabled(true);
    QAbstractButton::enterEvent(event);
}

void PlainRowButton::leaveEvent(QEvent* event)
{
    m_fade->setEnabled(false);
    QAbstractButton::leaveEvent(event);
}

void setRowDimmed(QWidget* row, bool dimmed)
{
    // An opacity effect already on the row is reused; undimming only disables it.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
    if (!dimmed) {
        if (effect)
            effect->setEnabled(false);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(row);
        row->setGraphicsEffect(effect);
    }
    effect->setOpacity(0.6);
    effect->setEnabled(true);
}

void paintRowDivider(QWidget* row)
{
    const Theme& theme = ThemeEnvironment::themeFor(row);
    const double line = theme.strokeOf(&ThemeStrokes::xs);
    // Painting on a widget works only during its paint event, so call this from the row's
    // paintEvent.
    QPainter painter(row);
    painter.fillRect(QRectF(0, row->height() - line, row->width(), line),
        theme.colour(TARNWICK_COLOUR(ds.border.default_)));
}

} // namespace tarnwick
