// The references the program is measured against: the smallest Qt Widgets program with a window, and with
// `--frames`, the least a window of the knock panel's size costs when it is repainted at the display's rate.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Each frame copies one picture, made once, over the whole window: no scene can draw a frame that moves
// everything for less.
class FrameFloorWindow : public QWidget
{
public:
    FrameFloorWindow()
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
            | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(820, 430);
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(QColor(246, 241, 230));
        QPainter painter(&m_picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(60, 120, 200));
        painter.drawRoundedRect(QRectF(130, 85, 560, 260), 28, 28);
    }

    // Repaints once per display frame for `milliseconds`, starting after `delay`, then stays idle.
    void play(int delay, int milliseconds)
    {
        const QScreen* display = screen();
        const double rate = display && display->refreshRate() > 1 ? display->refreshRate() : 60.0;
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(std::max(4, int(std::lround(1000.0 / rate))));
        QObject::connect(&m_ticker, &QTimer::timeout, this, [this, milliseconds] {
            if (m_playing.elapsed() >= milliseconds)
                m_ticker.stop();
            else
                update();
        });
        QTimer::singleShot(delay, this, [this] {
            m_playing.start();
            m_ticker.start();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
    QTimer m_ticker;
    QElapsedTimer m_playing;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // --frames DELAY_MS LENGTH_MS
    if (argc == 4 && QByteArray(argv[1]) == "--frames") {
        FrameFloorWindow window;
        window.show();
        window.play(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
        return app.exec();
    }
    QLabel window(QStringLiteral("A minimal Qt Widgets window"));
    window.resize(400, 300);
    window.show();
    return app.exec();
}
