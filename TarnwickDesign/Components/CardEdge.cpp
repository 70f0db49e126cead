/*
 * Sets a widget's side margins to the room the theme's card shadow needs, so its contents line up
 * with the faces of cards. After the first pass an event filter owned by the widget repeats it on
 * each palette change.
 */
#include "TarnwickDesign/Components/CardEdge.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QWidget>

namespace tarnwick::CardEdge {
namespace {

void apply(QWidget* widget, bool trailingToo)
{
    const QMarginsF shadow = ThemePainting::shadowMargins(ThemeEnvironment::themeFor(widget).shadows.dsCard);
    const QMargins now = widget->contentsMargins();
    // Top and bottom margins, and the right one when it is left alone, are read back and kept.
    widget->setContentsMargins(
        qRound(shadow.left()), now.top(), trailingToo ? qRound(shadow.right()) : now.right(), now.bottom());
}

// Applies the inset again when the theme changes.
class Keeper final : public QObject
{
public:
    // Made a child of the widget, so it lives exactly as long as the widget needs it.
    Keeper(QWidget* widget, bool trailingToo)
        : QObject(widget)
        , m_trailingToo(trailingToo)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange && watched == parent())
            apply(static_cast<QWidget*>(watched), m_trailingToo);
        // The event is only observed: the widget still handles it.
        return false;
    }

private:
    bool m_trailingToo;
};

} // namespace

void align(QWidget* widget, bool trailingToo)
{
    apply(widget, trailingToo);
    new Keeper(widget, trailingToo);
}

int room(const QWidget* widget)
{
    return qRound(ThemePainting::shadowMargins(ThemeEnvironment::themeFor(widget).shadows.dsCard).left());
}

} // namespace tarnwick::CardEdge
