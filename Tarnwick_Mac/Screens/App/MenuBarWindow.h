#pragma once

#include <QFrame>

namespace tarnwick {

class AppCommands;

// The small window the tray item opens beside itself. Until the session screens fill it, it carries
// the program's commands: open the main window, settings, check for updates and quit. It closes when
// it loses focus, as a menu would.
class MenuBarWindow final : public QFrame
{
    Q_OBJECT

public:
    explicit MenuBarWindow(AppCommands& commands, QWidget* parent = nullptr);

    // Shows the window next to `anchor` (the tray icon's area on screen; empty: near the cursor),
    // kept inside that screen.
    void popUpNear(const QRect& anchor);
};

} // namespace tarnwick
