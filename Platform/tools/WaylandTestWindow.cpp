// A native Wayland window with a given app id, for the workspace tests: `<app id> <title>`. It quits
// when its window is closed.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class PlainWindow final : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan); }
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    // Qt gives the desktop file name to the compositor as the window's app id.
    QGuiApplication::setDesktopFileName(arguments.at(1));
    PlainWindow window;
    window.setTitle(arguments.size() > 2 ? arguments.at(2) : arguments.at(1));
    window.resize(320, 200);
    window.show();
    return QGuiApplication::exec();
}
