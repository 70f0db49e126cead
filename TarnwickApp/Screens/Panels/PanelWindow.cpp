#include "TarnwickApp/Screens/Panels/PanelWindow.h"

#include <QRegion>
#include <QVBoxLayout>

namespace tarnwick {

PanelWindow::PanelWindow(QWidget* content, QSize size, bool clickThrough)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::X11BypassWindowManagerHint
            | (clickThrough ? Qt::WindowTransparentForInput : Qt::WindowFlags()))
    , m_content(content)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    resize(size);
}

PanelWindow::~PanelWindow() = default;

void PanelWindow::cutTo(Shape shape)
{
    m_cut = std::move(shape);
    applyCut();
}

void PanelWindow::makeOpaque()
{
    // A translucent window's backing store is cleared before every paint, a whole frame's worth for an
    // animated panel; without a compositing manager it shows no more than an opaque one would.
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PanelWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyCut();
}

void PanelWindow::applyCut()
{
    if (!m_cut)
        return;
    setMask(QRegion(m_cut(QWidget::size()).toFillPolygon().toPolygon()));
}

void PanelWindow::setAlpha(double alpha)
{
    if (m_fade)
        m_fade->stop();
    delete m_fade;
    setWindowOpacity(alpha);
}

void PanelWindow::setFrame(const QRect& frame)
{
    setGeometry(frame);
}

void PanelWindow::orderFront()
{
    show();
    raise();
}

void PanelWindow::orderOut()
{
    hide();
    // A panel may stay away for hours: its native window and backing store (the panel's size in pixels, also
    // held by the display server) are made again when it next shows.
    destroy();
}

void PanelWindow::fadeTo(double target, int durationMs, std::function<void()> done)
{
    if (m_fade) {
        m_fade->stop();
        delete m_fade;
    }
    auto* fade = new QVariantAnimation(this);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(target);
    fade->setDuration(durationMs);
    connect(fade, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setWindowOpacity(value.toDouble()); });
    connect(fade, &QVariantAnimation::finished, this, [this, fade, done = std::move(done)] {
        setWindowOpacity(fade->endValue().toDouble());
        fade->deleteLater();
        if (done)
            done();
    });
    m_fade = fade;
    fade->start();
}

} // namespace tarnwick
