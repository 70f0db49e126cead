#pragma once

#include "TarnwickApp/Screens/Shell/ContentView.h"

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

    // Writes the monotonic time (seconds) at which the window's first paint with its content (a page or
    // the onboarding, not the loading view) has gone to the screen into `path`: the program benchmark's
    // end of a start (TARNWICK_FIRST_PAINT_FILE).
    void reportFirstPaintTo(const QString& path);

    // The window's title, by which the desktop (and tests) find it.
    static QString titleText() { return QStringLiteral("Tarnwick"); }

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rememberPlacement(bool hiding = false);

    ContentView* m_content;
    QPointer<Settings> m_placement;
    QString m_firstPaintFile;
};

} // namespace tarnwick
