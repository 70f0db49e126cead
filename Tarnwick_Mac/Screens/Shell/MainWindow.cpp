#include "Tarnwick_Mac/Screens/Shell/MainWindow.h"

#include "TarnwickDesign/ThemeEnvironment.h"

namespace tarnwick {

MainWindow::MainWindow(ContentView::Collaborators collaborators, QWidget* parent)
    : QMainWindow(parent)
    , m_content(new ContentView(std::move(collaborators), this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(titleText());
    setCentralWidget(m_content);
    setMinimumSize(minimumWindowSize);
    resize(defaultWindowSize);
    ThemeEnvironment::applyTo(this);
}

} // namespace tarnwick
