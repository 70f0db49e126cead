// The reference the program is measured against: the smallest Qt Widgets program with a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("A minimal Qt Widgets window"));
    window.resize(400, 300);
    window.show();
    return app.exec();
}
