/*
 * Keeps one flag for drawing focus rings and flips it from an event filter on the application
 * object, which sees input before the widget it is meant for. Widgets are repainted only when the
 * flag really changes.
 */
#include "TarnwickDesign/FocusRings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarnwick {
namespace {

bool g_shown = true;
FocusRings* g_watcher = nullptr;

bool isModifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

void FocusRings::install()
{
    // A second filter would handle each event twice. Without an application nothing is installed,
    // and a later call can still do it.
    if (g_watcher || !qApp)
        return;
    g_watcher = new FocusRings(qApp);
    qApp->installEventFilter(g_watcher);
}

bool FocusRings::shown()
{
    return g_shown;
}

void FocusRings::setShown(bool shown)
{
    if (g_shown == shown)
        return;
    g_shown = shown;
    // The ring is drawn by the focused control or, for a part of a control, by its parent.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->update();
        if (QWidget* parent = focused->parentWidget())
            parent->update();
    }
}

bool FocusRings::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // A modifier held alone, perhaps for a click, leaves the rings as they are.
        if (!isModifierOnly(static_cast<QKeyEvent*>(event)->key()))
            setShown(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setShown(false);
        break;
    default:
        break;
    }
    // The base returns false, so events are only observed and still reach their receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace tarnwick
