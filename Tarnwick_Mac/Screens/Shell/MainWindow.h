#pragma once

#include "Tarnwick_Mac/Screens/Shell/ContentView.h"

#include <QMainWindow>
#include <QPointer>

namespace tarnwick {

class Settings;

// The main window: its content is the shell's root view; it cannot be made smaller than 720 by 480.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize minimumWindowSize { 720, 480 };
    static constexpr QSize defaultWindowSize { 1100, 720 };

    explicit MainWindow(ContentView::Collaborators collaborators, QWidget* parent = nullptr);

    ContentView* content() const { return m_content; }

    // Takes the place and size remembered in `settings` (the default size, centred, when none is, or
    // when the remembered place is on no screen any more), and remembers every later change there, so
    // the window reopens where and how large it was.
    void keepPlacementIn(Settings& settings);

    // The window's title, by which the desktop (and tests) find it.
    static QString titleText() { return QStringLiteral("Tarnwick"); }

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rememberPlacement(bool hiding = false);

    ContentView* m_content;
    QPointer<Settings> m_placement;
};

} // namespace tarnwick
