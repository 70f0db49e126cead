#pragma once

#include "Tarnwick_Mac/Screens/Shell/ContentView.h"

#include <QMainWindow>

namespace tarnwick {

// The main window: its content is the shell's root view; it cannot be made smaller than 720 by 480.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize minimumWindowSize { 720, 480 };
    static constexpr QSize defaultWindowSize { 1100, 720 };

    explicit MainWindow(ContentView::Collaborators collaborators, QWidget* parent = nullptr);

    ContentView* content() const { return m_content; }

    // The window's title, by which the desktop (and tests) find it.
    static QString titleText() { return QStringLiteral("Tarnwick"); }

private:
    ContentView* m_content;
};

} // namespace tarnwick
