#include "Tarnwick_Mac/Screens/Panels/KnockView.h"

#include "Tarnwick_Mac/Presenters/KnockModel.h"
#include "Tarnwick_Mac/Screens/Panels/FrameTicker.h"
#include "Tarnwick_Mac/Screens/Panels/KnockScene.h"

#include <QPainter>
#include <algorithm>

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
}

void KnockView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateTicker();
}

void KnockView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTicker();
    m_frame = QImage();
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

void KnockView::paintEvent(QPaintEvent*)
{
    // The scene is drawn into a frame of its own and copied once. Drawn straight onto the window, every
    // fill would be clipped by the window's shape (where nothing composites translucency), and a clip that
    // is not a rectangle sends even plain copies through the raster engine's span path, which hands large
    // fills to worker threads.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_frame.size() != pixels || m_frame.devicePixelRatio() != ratio) {
        m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDevicePixelRatio(ratio);
    }
    m_frame.fill(Qt::transparent);
    {
        QPainter painter(&m_frame);
        paintScene(painter);
    }
    QPainter(this).drawImage(QPointF(), m_frame);
}

void KnockView::paintScene(QPainter& painter)
{
    const double scale
        = std::min(width() / KnockScene::sceneSize.width(), height() / KnockScene::sceneSize.height());
    painter.translate((width() - KnockScene::sceneSize.width() * scale) / 2,
        (height() - KnockScene::sceneSize.height() * scale) / 2);
    painter.scale(scale, scale);
    const KnockCardContent content = KnockCardContent::of(m_model);
    if (m_reducesMotion && m_reducesMotion()) {
        KnockScene::paintStill(painter, content);
        return;
    }
    if (!m_model.isVisible())
        return;
    const QDateTime now = m_clock.now();
    const double t = std::max(0.0, m_model.hitAt().msecsTo(now) / 1000.0);
    const double sinceShown = std::max(0.0, m_model.shownAt().msecsTo(now) / 1000.0);
    KnockScene::paint(painter, content, t, sinceShown);
}

} // namespace tarnwick
