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
#include <cstdio>
#include <ctime>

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

// With TARNWICK_FIRST_PAINT_FILE set, writes the monotonic time (seconds) at which the window's first paint
// has gone to the screen, as the program does for its main window.
class FirstPaintReport : public QObject
{
public:
    explicit FirstPaintReport(QByteArray path)
        : m_path(std::move(path))
    {
        if (!m_path.isEmpty())
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                timespec now {};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                if (std::FILE* file = std::fopen(m_path.constData(), "w")) {
                    std::fprintf(file, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
                    std::fclose(file);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QByteArray m_path;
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
    FirstPaintReport report(qgetenv("TARNWICK_FIRST_PAINT_FILE"));
    QLabel window(QStringLiteral("A minimal Qt Widgets window"));
    window.resize(400, 300);
    window.show();
    return app.exec();
}
