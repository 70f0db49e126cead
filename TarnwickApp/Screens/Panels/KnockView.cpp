#include "TarnwickApp/Screens/Panels/KnockView.h"

#include "TarnwickApp/Presenters/KnockModel.h"
#include "TarnwickApp/Screens/Panels/FrameTicker.h"
#include "TarnwickApp/Screens/Panels/KnockScene.h"
#include "TarnwickDesign/PictureCaches.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace tarnwick {

KnockView::KnockView(
    KnockModel& model, const Clock& clock, std::function<bool()> reducesMotion, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_clock(clock)
    , m_reducesMotion(std::move(reducesMotion))
    , m_ticker(new FrameTicker(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    for (auto signal : { &KnockModel::titleChanged, &KnockModel::subtitleChanged, &KnockModel::knocksChanged,
             &KnockModel::iconChanged })
        connect(&m_model, signal, this, qOverload<>(&QWidget::update));
    // A new knock or a new showing plays the scene again.
    for (auto signal :
        { &KnockModel::hitAtChanged, &KnockModel::shownAtChanged, &KnockModel::visibleChanged })
        connect(&m_model, signal, this, [this] {
            updateTicker();
            update();
        });
    // The frame this tick asks for is the last one when the scene has settled.
    connect(m_ticker, &FrameTicker::ticked, this, &KnockView::updateTicker);
    m_ticker->setRepaintsWhen([this] { return frameChanged(); });
}

bool KnockView::frameChanged()
{
    // The calm frames' slow fades move a level of colour every few frames: the frames between are skipped.
    // The last frame, the settled one, is always drawn.
    const QDateTime now = m_clock.now();
    const double t = m_model.hitAt().msecsTo(now) / 1000.0;
    const double sinceShown = m_model.shownAt().msecsTo(now) / 1000.0;
    if (!KnockScene::isCalm(t, sinceShown) || KnockScene::isSettled(t, sinceShown)) {
        m_calmLevels.clear();
        return true;
    }
    QList<qint64> levels = KnockScene::calmFrameLevels(m_model.knocks(), t, sinceShown);
    if (levels == m_calmLevels)
        return false;
    m_calmLevels = std::move(levels);
    return true;
}

bool KnockView::isAnimating() const
{
    return m_ticker->isRunning();
}

bool KnockView::hasSettled() const
{
    const QDateTime now = m_clock.now();
    return KnockScene::isSettled(
        m_model.hitAt().msecsTo(now) / 1000.0, m_model.shownAt().msecsTo(now) / 1000.0);
}

void KnockView::updateTicker()
{
    m_ticker->setRunning(
        isVisible() && m_model.isVisible() && !(m_reducesMotion && m_reducesMotion()) && !hasSettled());
    // Once calm, only the card's slow fading moves: its frames come at half the rate and cover the card
    // alone.
    const QDateTime now = m_clock.now();
    const bool calm
        = KnockScene::isCalm(m_model.hitAt().msecsTo(now) / 1000.0, m_model.shownAt().msecsTo(now) / 1000.0);
    m_ticker->setMaxRate(calm ? calmFramesPerSecond : 0);
    // The first calm frame still covers the whole view, taking away whatever the rings left outside the card.
    m_ticker->setArea(calm && m_calmFrameDrawn ? calmArea() : QRect());
    m_calmFrameDrawn = calm;
}

QRect KnockView::calmArea() const
{
    const double scale
        = std::min(width() / KnockScene::sceneSize.width(), height() / KnockScene::sceneSize.height());
    const double reach = std::ceil(KnockScene::calmReach * scale) + 1;
    return cardShape(size()).boundingRect().adjusted(-reach, -reach, reach, reach).toAlignedRect() & rect();
}

int KnockView::frameInterval() const
{
    return m_ticker->interval();
}

QRect KnockView::frameArea() const
{
    return m_ticker->area();
}

void KnockView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_shadowsMark = keptShadowsMark();
    updateTicker();
}

void KnockView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTicker();
    m_frame = QImage();
    m_appPicture = QImage();
    KnockScene::dropKeptPictures();
    // The panel's shadow and the glow's halo (a new blur at every size the halo grows through) would
    // otherwise stay in the window's shadow cache and push out the window's own.
    dropShadowsKeptSince(m_shadowsMark);
}

QPainterPath KnockView::cardShape(const QSize& size)
{
    const double scale = std::min(
        size.width() / KnockScene::sceneSize.width(), size.height() / KnockScene::sceneSize.height());
    const QSizeF card = KnockScene::cardSize * scale;
    QPainterPath path;
    path.addRoundedRect(
        QRectF(QPointF((size.width() - card.width()) / 2, (size.height() - card.height()) / 2), card),
        KnockScene::cardRadius * scale, KnockScene::cardRadius * scale);
    return path;
}

namespace {

// What one frame of the knock panel shows, gathered on the window's thread.
struct KnockFrame
{
    KnockCardContent content;
    bool reducesMotion = false;
    bool visible = false;
    double t = 0;
    double sinceShown = 0;
    QSizeF size;
};

void paintKnockFrame(QPainter& painter, const KnockFrame& frame)
{
    const double scale = std::min(frame.size.width() / KnockScene::sceneSize.width(),
        frame.size.height() / KnockScene::sceneSize.height());
    painter.translate((frame.size.width() - KnockScene::sceneSize.width() * scale) / 2,
        (frame.size.height() - KnockScene::sceneSize.height() * scale) / 2);
    painter.scale(scale, scale);
    if (frame.reducesMotion) {
        KnockScene::paintStill(painter, frame.content);
        return;
    }
    if (frame.visible)
        KnockScene::paint(painter, frame.content, frame.t, frame.sinceShown);
}

} // namespace

void KnockView::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    KnockFrame frame;
    frame.content = KnockCardContent::of(m_model);
    if (frame.content.icon && !frame.content.icon->app.isNull()) {
        // Asked of the icon once per knock, not once a frame: each asking converts a fresh picture.
        const qint64 key = frame.content.icon->app.cacheKey();
        if (m_appPicture.isNull() || m_appPictureKey != key || m_appPicture.devicePixelRatio() != ratio) {
            m_appPicture = frame.content.icon->app.pixmap(QSize(58, 58), ratio).toImage();
            m_appPictureKey = key;
        }
        frame.content.appPicture = m_appPicture;
    }
    frame.reducesMotion = m_reducesMotion && m_reducesMotion();
    frame.visible = m_model.isVisible();
    const QDateTime now = m_clock.now();
    frame.t = std::max(0.0, m_model.hitAt().msecsTo(now) / 1000.0);
    frame.sinceShown = std::max(0.0, m_model.shownAt().msecsTo(now) / 1000.0);
    frame.size = size();
    if (frame.visible && !frame.reducesMotion)
        KnockScene::prepareTexts(frame.content,
            ratio
                * std::min(frame.size.width() / KnockScene::sceneSize.width(),
                    frame.size.height() / KnockScene::sceneSize.height()));

    const QRect area = event->rect() & rect();
    // The frame is drawn straight into the picture the view is painted into (the window's backing store, or
    // the picture a render fills), through a picture of its own over the same pixels: the painter the view
    // would get is clipped to the window's shape (where nothing composites translucency, the card), and a
    // clip that is not a rectangle sends every fill, even a plain copy, through the raster engine's span
    // path. A frame of the view's own, copied onto the window, cost a clearing and a copy of the whole area.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    QImage* target = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // Whatever the frame's rectangle covers is drawn, so a picture other than the window's takes it only for
    // a rectangle.
    const bool intoWindow = backingStore() && device == backingStore()->paintDevice();
    const bool direct = target && target->format() == QImage::Format_ARGB32_Premultiplied
        && target->devicePixelRatio() == ratio && (intoWindow || event->region().rectCount() == 1)
        && QRect(QPoint(), target->deviceIndependentSize().toSize()).contains(area.translated(-offset));
    QImage canvas;
    if (direct) {
        m_frame = QImage();
        canvas = QImage(target->bits(), target->width(), target->height(), target->bytesPerLine(),
            QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
    } else {
        // One frame the view's size for every frame while shown, whatever part of it a frame repaints: a
        // fresh picture of a megabyte or more is fresh memory to fault in.
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (m_frame.size() != pixels || m_frame.devicePixelRatio() != ratio) {
            m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_frame.setDevicePixelRatio(ratio);
        }
        offset = QPoint();
    }
    // A translucent window clears what it repaints before the view paints; the rest of the frame's rectangle
    // (the corners the window's shape leaves out), or all of it in an opaque window
    // (PanelWindow::makeOpaque), is cleared here, or frames would pile up there.
    const bool windowClears = window()->testAttribute(Qt::WA_TranslucentBackground);
    QRegion clear = direct && windowClears ? QRegion(area) - event->region() : QRegion(area);
    if (frame.visible && !frame.reducesMotion) {
        // Whatever lies under the card's opaque middle, the card covers: clearing it was a whole card's worth
        // of pixels written twice a frame.
        const QRectF opaque = KnockScene::opaqueCardArea(frame.content.knocks, frame.t, frame.sinceShown);
        if (!opaque.isEmpty()) {
            const double scale = std::min(frame.size.width() / KnockScene::sceneSize.width(),
                frame.size.height() / KnockScene::sceneSize.height());
            const QPointF origin((frame.size.width() - KnockScene::sceneSize.width() * scale) / 2,
                (frame.size.height() - KnockScene::sceneSize.height() * scale) / 2);
            const QRectF mapped(origin + opaque.topLeft() * scale, opaque.size() * scale);
            clear -= QRect(QPoint(int(std::ceil(mapped.left())), int(std::ceil(mapped.top()))),
                QPoint(int(std::floor(mapped.right())) - 1, int(std::floor(mapped.bottom())) - 1));
        }
    }
    QImage& drawnInto = direct ? canvas : m_frame;
    const auto draw = [&drawnInto, &frame, &clear, area, offset] {
        QPainter painter(&drawnInto);
        painter.translate(-offset);
        painter.setClipRect(area);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : clear)
            painter.fillRect(part, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paintKnockFrame(painter, frame);
    };
    // The raster engine splits each large fill across Qt's global thread pool unless it already runs on one
    // of the pool's threads. A frame of this scene has dozens of such fills, and waking the workers for each
    // cost more than the fills: drawn on one pool thread, the frame's fills stay there. This thread waits
    // (it would be drawing otherwise), so the scene's picture caches and the window's picture are never used
    // by two threads at once; everything read from the model, the clock and the settings was gathered above.
    // With no pool thread free, the frame is drawn here.
    QSemaphore drawn;
    if (QThreadPool::globalInstance()->tryStart([&draw, &drawn] {
            draw();
            drawn.release();
        }))
        drawn.acquire();
    else
        draw();
    if (direct)
        return;
    // Copied a rectangle at a time: through a clip of the window's shape the copy goes span by span, split
    // across the pool's threads; through a clip of one rectangle it is a plain blit. Copied as it is: the
    // window may be opaque and left as the last frame left it (PanelWindow::makeOpaque).
    QPainter window(this);
    window.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& part : event->region()) {
        const QRect piece = part & rect();
        window.setClipRect(piece);
        window.drawImage(
            piece, m_frame, QRectF(QPointF(piece.topLeft()) * ratio, QSizeF(piece.size()) * ratio));
    }
}

} // namespace tarnwick
