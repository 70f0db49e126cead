#include "TarnwickApp/Screens/Garden/BerryGardenCanvas.h"

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickApp/Garden/BerryGardenController.h"
#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Screens/Garden/BerryButton.h"
#include "TarnwickApp/Screens/Garden/GardenEffectsPaint.h"
#include "TarnwickApp/Screens/Garden/GardenGardenerPaint.h"
#include "TarnwickApp/Screens/Garden/GardenIds.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PictureCacheDrop.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QCache>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

namespace {

// Frames of the moving layers. What the user set going (a pick's burst, the watering, a poke) runs at 30
// a second, a berry in the air or drops falling into the jar at 60. The garden's own motion is slow: the
// sway, the sky, the falling snow, petals or leaves and the lights drift a few pixels a second and ten
// frames a second carry them; the visitors' idle hops and flutters want fifteen. Of those frames only the
// ones where something moved by a device pixel are painted.
constexpr int ambientFrameMs = 100;
constexpr int visitorsFrameMs = 66;
constexpr int calmFrameMs = 33;
constexpr int busyFrameMs = 16;
// The sky shows its stars and clouds as of the last twentieth of a second; the frames sample it.
constexpr int skySlotsPerSecond = 20;
// How long a poked visitor answers, so its answer runs at the pace of what the user set going.
constexpr qint64 pokeAnswerMs = 2500;
constexpr double swaySeconds = 3;
// How much sky (square view pixels at scale 1) two stars' rectangles may add by becoming one.
constexpr double starJoinSlack = 2500;
// How much more (square view pixels at scale 1) a frame's repaint may cover by joining two of its
// rectangles.
constexpr double repaintJoinSlack = 600;

struct CanvasKey
{
    double value;
    double seconds;
    // A spring step: the time one swing takes and how far it overshoots (0 none, toward 1 more).
    double springSeconds = 0;
    double bounce = 0;
};

// A keyframe track: cubic steps ease between values; a spring step leaves from rest and settles on its
// value with its own swing and overshoot, landing at the step's end. `from` holds before the first step
// and the last value after the end.
double canvasTrack(double from, std::initializer_list<CanvasKey> keys, double elapsed)
{
    double start = 0;
    double value = from;
    for (const CanvasKey& key : keys) {
        if (elapsed < start + key.seconds) {
            const double into = std::max(elapsed - start, 0.0);
            if (key.springSeconds > 0) {
                const double w0 = 2 * std::numbers::pi / key.springSeconds;
                const double zeta = std::clamp(1 - key.bounce, 0.01, 0.99);
                const double wd = w0 * std::sqrt(1 - zeta * zeta);
                return key.value
                    + (value - key.value) * std::exp(-zeta * w0 * into)
                    * (std::cos(wd * into) + zeta * w0 / wd * std::sin(wd * into));
            }
            const double u = std::clamp(into / key.seconds, 0.0, 1.0);
            return value + (key.value - value) * u * u * (3 - 2 * u);
        }
        start += key.seconds;
        value = key.value;
    }
    return value;
}

double canvasElapsed(const std::optional<QDateTime>& start, const QDateTime& now)
{
    return start ? std::max(start->msecsTo(now) / 1000.0, 0.0) : 1e9;
}

double canvasSeconds(const QDateTime& from, const QDateTime& to)
{
    return from.msecsTo(to) / 1000.0;
}

// An ease-in-out swing from 0 to 1 over `leg` seconds and back, repeating.
double canvasPingPong(double elapsed, double leg)
{
    const double cycle = std::fmod(std::max(elapsed, 0.0), 2 * leg);
    const double u = cycle < leg ? cycle / leg : 2 - cycle / leg;
    return u * u * (3 - 2 * u);
}

void canvasDrawPiece(QPainter& painter, const QPoint& at, const QImage& image, const QRect& source)
{
    painter.drawImage(at, image, source);
}

void canvasDrawPiece(QPainter& painter, const QPoint& at, const QPixmap& pixmap, const QRect& source)
{
    painter.drawPixmap(at, pixmap, source);
}

struct CanvasCachedLayer
{
    QPixmap pixmap;
    QPointF at;
};

// Still layers are shared by every canvas and found again by what they show, so a page shown again, a
// second canvas or a season switched back does not paint them anew. The cost is in kilobytes: about
// the layers of two page sizes at twice the pixel density.
QCache<QByteArray, CanvasCachedLayer>& canvasLayerCache()
{
    static QCache<QByteArray, CanvasCachedLayer> cache(48 * 1024);
    static const PictureCacheDrop drop([] { cache.clear(); });
    return cache;
}

// A ripe berry with its glow, turned by `degrees` about the top of the berry, where its stem holds it;
// drawn once per kind, radius, angle and pixel density and then only copied. The picture's centre is
// that pivot.
// The side in device pixels of a berry's sprite.
int canvasBerrySpriteSide(double radius, double zoom)
{
    return 2 * int(std::ceil(3.6 * radius * zoom));
}

QImage canvasBerrySprite(BerryKind kind, double radius, double degrees, double zoom, double dpr)
{
    // Bounded, as every size the window is dragged through makes new ones (kilobytes).
    static QCache<QString, QImage> sprites(16 * 1024);
    static const PictureCacheDrop drop([] { sprites.clear(); });
    const QString key = QStringLiteral("%1:%2:%3:%4")
                            .arg(int(kind))
                            .arg(qRound(radius * zoom * 4))
                            .arg(qRound(degrees * 10))
                            .arg(dpr);
    if (const QImage* found = sprites.object(key))
        return *found;
    const int side = canvasBerrySpriteSide(radius, zoom);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(side / 2, side / 2);
    p.scale(zoom, zoom);
    p.rotate(degrees);
    gardenpaint::ripeBerry(p, kind, { 0, radius }, radius);
    p.end();
    image.setDevicePixelRatio(dpr);
    sprites.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

// The visitors' pictures, one per look, palette and resolution. Bounded (in kilobytes): a few hundred
// small pictures cover the looks of every visitor.
QCache<QByteArray, QImage>& canvasVisitorPictures()
{
    static QCache<QByteArray, QImage> pictures(6 * 1024);
    static const PictureCacheDrop drop([] { pictures.clear(); });
    return pictures;
}

// The visitors' parts, each copied from a ready picture of its look at the painter's resolution; the
// parts that change every frame are drawn as they are. Copies land on whole device pixels.
void canvasDrawVisitors(QPainter& painter, const QList<gardenpaint::VisitorPiece>& pieces,
    const QByteArray& paletteKey, double dpr)
{
    QCache<QByteArray, QImage>& pictures = canvasVisitorPictures();
    const QTransform device = painter.deviceTransform();
    const double zoom = std::sqrt(std::abs(device.determinant()));
    const QByteArray zoomKey = QByteArray::number(zoom, 'g', 6);
    for (const gardenpaint::VisitorPiece& piece : pieces) {
        if (piece.look.isEmpty()) {
            painter.save();
            painter.translate(piece.at);
            piece.draw(painter);
            painter.restore();
            continue;
        }
        const QRect pixels
            = QRectF(piece.bounds.topLeft() * zoom, piece.bounds.size() * zoom).toAlignedRect();
        const QByteArray key = paletteKey + '|' + piece.look + '|' + zoomKey;
        QImage picture;
        if (const QImage* found = pictures.object(key)) {
            picture = *found;
        } else {
            picture = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            {
                QPainter p(&picture);
                p.setRenderHint(QPainter::Antialiasing);
                p.setRenderHint(QPainter::TextAntialiasing);
                p.translate(-pixels.topLeft());
                p.scale(zoom, zoom);
                piece.draw(p);
            }
            picture.setDevicePixelRatio(dpr);
            pictures.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
        }
        const QPointF anchor = device.map(piece.at);
        const QPointF corner(std::round(anchor.x()) + pixels.left(), std::round(anchor.y()) + pixels.top());
        painter.save();
        painter.resetTransform();
        // What is left of the device mapping (the widget's place in the window it is painted into,
        // the pixel ratio) takes the device corner back to the painter's points.
        painter.drawImage(painter.deviceTransform().inverted().map(corner), picture);
        painter.restore();
    }
}

QByteArray canvasPaletteKey(const GardenModel& garden)
{
    return QByteArray::number(int(garden.season)) + ',' + QByteArray::number(int(garden.time));
}

// Copies `picture` at `at` where it meets `within`, a piece of a few dozen rows at a time and with the
// painter's clip off: a copy of more rows is handed to the painter's threads, and waking them costs more
// than the copy. Answers false, having drawn nothing, where the copy would not land on whole pixels.
template <typename Picture>
bool canvasCopyInPieces(QPainter& painter, const Picture& picture, const QPointF& at, const QRegion& within)
{
    if (!painter.transform().isIdentity() || picture.devicePixelRatio() != 1 || at.x() != std::round(at.x())
        || at.y() != std::round(at.y()))
        return false;
    constexpr int rows = 48;
    const QRect bounds(at.toPoint(), picture.size());
    painter.save();
    painter.setClipping(false);
    for (const QRect& asked : within) {
        const QRect r = asked.intersected(bounds);
        for (int y = r.top(); y <= r.bottom(); y += rows) {
            const QRect piece(r.left(), y, r.width(), std::min(rows, r.bottom() + 1 - y));
            canvasDrawPiece(painter, piece.topLeft(), picture, piece.translated(-bounds.topLeft()));
        }
    }
    painter.restore();
    return true;
}

QString stageName(int stage)
{
    const QList<BerryStage> stages = BerryStage::all();
    return stages.value(std::clamp(stage, 0, int(stages.size()) - 1)).name;
}

// Joins two rectangles into their bounding one while that adds at most `slack` square pixels: each
// rectangle of a repaint costs the painter's clip and the X server a request of its own.
QRegion canvasJoined(QList<QRect> rects, qint64 slack)
{
    auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    // A pass joins each rectangle with every later one it may take, looking again at those it passed
    // over whenever it grows; passes repeat until none joins. A frame brings a hundred or more.
    for (bool joined = true; joined;) {
        joined = false;
        for (qsizetype i = 0; i < rects.size(); ++i) {
            for (qsizetype j = i + 1; j < rects.size();) {
                const QRect both = rects[i] | rects[j];
                if (area(both) > area(rects[i]) + area(rects[j]) + slack) {
                    ++j;
                    continue;
                }
                rects[i] = both;
                rects.swapItemsAt(j, rects.size() - 1);
                rects.removeLast();
                joined = true;
                j = i + 1;
            }
        }
    }
    QRegion region;
    for (const QRect& r : std::as_const(rects))
        region += r;
    return region;
}

} // namespace

BerryGardenCanvas::BerryGardenCanvas(
    BerryGardenController& controller, const Clock& clock, TimerFactory& timers, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_clock(clock)
    , m_timer(timers.makeTimer())
{
    setObjectName(gardenids::canvas);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(localized("Mac", "berries.garden.label", "The berry garden"));

    m_waterButton = new GardenSpotButton(localized("Mac", "berries.garden.water", "Water the bush"), this);
    m_waterButton->setObjectName(gardenids::water);
    m_waterButton->setToolTip(
        localized("Mac", "berries.garden.water.help", "Water the bush. It's just for fun."));
    connect(m_waterButton, &QAbstractButton::clicked, this, [this] { m_controller.waterBush(); });

    auto redraw = [this] {
        updateTicking();
        update();
    };
    auto redrawJar = [this] {
        m_jar.reset();
        updateTicking();
        update();
    };
    connect(&m_controller, &BerryGardenController::flightsChanged, this, redraw);
    connect(&m_controller, &BerryGardenController::burstsChanged, this, redraw);
    connect(&m_controller, &BerryGardenController::effectsChanged, this, redraw);
    connect(&m_controller, &BerryGardenController::waterStartChanged, this, redraw);
    connect(&m_controller, &BerryGardenController::pokesChanged, this, redraw);
    connect(&m_controller, &BerryGardenController::enteringChanged, this, redraw);
    connect(&m_controller, &BerryGardenController::jarDropsChanged, this, redrawJar);
    connect(&m_controller, &BerryGardenController::rustleChanged, this, [this, redraw] {
        m_rustleStart = m_clock.now();
        redraw();
    });
    connect(&m_controller, &BerryGardenController::growChanged, this, [this, redraw] {
        m_growStart = m_clock.now();
        redraw();
    });
    connect(&m_controller, &BerryGardenController::jarBumpChanged, this, [this, redraw] {
        m_jarBumpStart = m_clock.now();
        redraw();
    });
    connect(&m_controller, &BerryGardenController::hopChanged, this, [this, redraw] {
        m_hopStart = m_clock.now();
        redraw();
    });
    connect(&m_controller, &BerryGardenController::waterChanged, this, [this, redraw] {
        m_canStart = m_clock.now();
        redraw();
    });
    connect(&m_controller, &BerryGardenController::reduceMotionChanged, this, [this] {
        invalidateLayers();
        poseButtons(m_clock.now());
        updateTicking();
        update();
    });
    connect(&m_controller, &BerryGardenController::hiddenChanged, this, [this] {
        m_bush.reset();
        syncButtons();
        update();
    });
    connect(&m_controller, &BerryGardenController::heldChanged, this, [this] {
        poseButtons(m_clock.now());
        for (BerryButton* button : std::as_const(m_berryButtons))
            button->setHeld(m_controller.held().contains(button->berry().id));
    });
    syncButtons();
}

BerryGardenCanvas::~BerryGardenCanvas() = default;

void BerryGardenCanvas::setGarden(const GardenModel& garden)
{
    if (garden == m_garden)
        return;
    m_garden = garden;
    invalidateLayers();
    syncButtons();
    updateTicking();
    update();
}

void BerryGardenCanvas::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    m_press = {};
    hoverTo(std::nullopt);
    invalidateLayers();
    syncButtons();
    updateTicking();
    update();
}

void BerryGardenCanvas::setFramed(bool framed)
{
    if (framed == m_framed)
        return;
    m_framed = framed;
    update();
}

QPointF BerryGardenCanvas::toScene(const QPointF& point) const
{
    const double s = sceneScale();
    return { point.x() / s + visibleRect().x(), point.y() / s + visibleRect().y() };
}

QPointF BerryGardenCanvas::toView(const QPointF& scene) const
{
    const double s = sceneScale();
    return { (scene.x() - visibleRect().x()) * s, (scene.y() - visibleRect().y()) * s };
}

double BerryGardenCanvas::rustleDegrees(const QDateTime& now) const
{
    return canvasTrack(
        0, { { 1.6, 0.12 }, { -1.2, 0.16 }, { 0.6, 0.16 }, { 0, 0.2 } }, canvasElapsed(m_rustleStart, now));
}

double BerryGardenCanvas::growScale(const QDateTime& now) const
{
    return canvasTrack(1, { { 0.82, 0.01 }, { 1, 1.0, 0.8, 0.55 } }, canvasElapsed(m_growStart, now));
}

QPointF BerryGardenCanvas::jarBumpScale(const QDateTime& now) const
{
    const double e = canvasElapsed(m_jarBumpStart, now);
    return { canvasTrack(1, { { 1.04, 0.09 }, { 0.985, 0.13 }, { 1, 0.35, 0.5, 0.3 } }, e),
        canvasTrack(1, { { 0.95, 0.09 }, { 1.02, 0.13 }, { 1, 0.35, 0.5, 0.3 } }, e) };
}

double BerryGardenCanvas::hopOffset(const QDateTime& now) const
{
    return canvasTrack(0, { { -14, 0.18 }, { 0, 0.4, 0.5, 0.3 } }, canvasElapsed(m_hopStart, now));
}

double BerryGardenCanvas::canDegrees(const QDateTime& now) const
{
    return canvasTrack(0, { { -32, 0.28 }, { -32, 1.0 }, { 0, 0.3 } }, canvasElapsed(m_canStart, now));
}

double BerryGardenCanvas::berrySwingDegrees(const Berry& berry, const QDateTime& now) const
{
    if (!m_interactive || m_controller.reduceMotion() || !m_garden.hangs(berry))
        return 0;
    if (!m_swayStart)
        return -5;
    return -5 + 10 * canvasPingPong(canvasSeconds(*m_swayStart, now), 1.7);
}

double BerryGardenCanvas::berryAppearScale(const Berry& berry, const QDateTime& now) const
{
    const auto start = m_appearStart.constFind(berry.id);
    if (start == m_appearStart.constEnd() || m_controller.reduceMotion())
        return 1;
    return canvasTrack(0.01, { { 1, 1.0, 0.6, 0.45 } }, canvasElapsed(*start, now));
}

QList<Berry> BerryGardenCanvas::movingBerries(const QDateTime& now) const
{
    QList<Berry> moving;
    if (!m_interactive || m_controller.reduceMotion())
        return moving;
    for (const Berry& berry : m_garden.ripe) {
        if (m_controller.hidden().contains(berry.id))
            continue;
        const auto start = m_appearStart.constFind(berry.id);
        const bool appearing = start != m_appearStart.constEnd() && canvasElapsed(*start, now) < 1.0;
        if (appearing || m_garden.hangs(berry))
            moving.append(berry);
    }
    return moving;
}

double BerryGardenCanvas::swayDegrees(const QDateTime& now) const
{
    if (!m_swayStart || !m_interactive || m_controller.reduceMotion())
        return -0.5;
    // Ease in and out from −0.5° to +0.6° over 3 s, then back.
    const double cycle = std::fmod(std::max(canvasSeconds(*m_swayStart, now), 0.0), 2 * swaySeconds);
    const double leg = cycle < swaySeconds ? cycle / swaySeconds : 2 - cycle / swaySeconds;
    const double eased = leg * leg * (3 - 2 * leg);
    return -0.5 + 1.1 * eased;
}

QRectF BerryGardenCanvas::bushArea() const
{
    const BushModel& bush = m_garden.bush();
    const double s = m_garden.bushScale();
    const double halfWidth = std::max(bush.width, 2 * bush.moundRadius) * 0.5 * s + 60;
    const double height = (bush.height + 40) * s + 60;
    return { 560 - halfWidth, 566 - height, 2 * halfWidth, height + 40 };
}

double BerryGardenCanvas::bushStepDegrees() const
{
    // Asked for many times a frame; a new garden or size drops it with the layers.
    const double dpr = devicePixelRatioF();
    if (m_bushStep && m_bushStep->width == width() && m_bushStep->dpr == dpr)
        return m_bushStep->degrees;
    // Half a device pixel at the corner of the bush's picture farthest from its foot.
    const QRectF area = bushArea();
    const QPointF foot = GardenModel::bushBase();
    double reach = 0;
    for (const QPointF& corner : { area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight() })
        reach = std::max(reach, std::hypot(corner.x() - foot.x(), corner.y() - foot.y()));
    reach *= sceneScale() * dpr;
    m_bushStep = BushStepMemo { width(), dpr, 0.5 / std::max(reach, 1.0) * 180 / 3.14159265358979 };
    return m_bushStep->degrees;
}

qint64 BerryGardenCanvas::bushStep(const QDateTime& now) const
{
    return qRound64((swayDegrees(now) + 0.5) / bushStepDegrees());
}

double BerryGardenCanvas::bushDegrees(const QDateTime& now) const
{
    return -0.5 + bushStep(now) * bushStepDegrees() + rustleDegrees(now);
}

bool BerryGardenCanvas::somethingMoves() const
{
    const QDateTime now = m_clock.now();
    if (canvasElapsed(m_rustleStart, now) < 0.64 || canvasElapsed(m_growStart, now) < 1.01
        || canvasElapsed(m_jarBumpStart, now) < 0.57 || canvasElapsed(m_hopStart, now) < 0.58
        || canvasElapsed(m_canStart, now) < 1.58)
        return true;
    return !m_controller.flights().isEmpty() || !m_controller.bursts().isEmpty()
        || !m_controller.effects().isEmpty() || m_controller.waterStart().has_value()
        || !m_controller.jarDrops().isEmpty();
}

bool BerryGardenCanvas::visitorAnswers(const QDateTime& now) const
{
    if (m_controller.entering())
        return true;
    const auto& pokes = m_controller.pokes();
    return std::any_of(pokes.cbegin(), pokes.cend(), [&](const QDateTime& at) {
        const qint64 ms = at.msecsTo(now);
        return ms >= 0 && ms < pokeAnswerMs;
    });
}

QList<qint64> BerryGardenCanvas::ambientLook(const QDateTime& now) const
{
    const std::optional<StillKey> still = stillKey(now);
    if (!still || gardenerMoving(now))
        return {};
    QList<qint64> look = still->layers;
    for (const QUuid& id : still->leftOut)
        look << qint64(qHash(id));
    const double dpr = devicePixelRatioF();
    const double zoom = sceneScale() * dpr;
    const SkyState sky = skyStateAt(now);
    look << sky.bushStep;
    const bool stillScene = m_controller.reduceMotion() || !m_interactive;
    if (!stillScene) {
        // By night every new sky twinkles; by day only the clouds' drift shows, in whole pixels.
        if (m_garden.time == GardenTime::night)
            look << sky.slot;
        for (const CloudPlace& cloud : cloudPlaces(double(sky.slot) / skySlotsPerSecond))
            look << qRound64(cloud.at.x() * dpr) << qRound64(cloud.at.y() * dpr);
    }
    const QTransform motion = bushMotion(now);
    const double lean = bushDegrees(now);
    const double s = sceneScale();
    for (const Berry& berry : movingBerries(now)) {
        const double radius = berryRadius * GardenModel::sizeFactor(berry.count) * s;
        const QPointF pivot = motion.map(toView(m_garden.spotPosition(berry)) - QPointF(0, radius));
        look << qRound64((berrySwingDegrees(berry, now) + lean) * 2) << qRound64(pivot.x() * dpr)
             << qRound64(pivot.y() * dpr) << qRound64(berryAppearScale(berry, now) * 64);
    }
    if (!m_garden.visitors.isEmpty()) {
        for (const gardenpaint::VisitorPiece& piece : gardenpaint::visitorPieces(m_garden.visitors, m_garden,
                 visitorMoment(stillScene && m_swayStart ? *m_swayStart : now))) {
            // A part drawn as it is, rather than copied from a picture of its look, changes every frame.
            if (piece.look.isEmpty())
                return {};
            look << qint64(qHash(piece.look)) << qRound64(piece.at.x() * zoom)
                 << qRound64(piece.at.y() * zoom);
        }
    }
    if (!m_controller.reduceMotion()) {
        look << gardenpaint::movingLightLook(movingLightsAt(berrySecondsSinceReferenceDate(now)), true, zoom);
    }
    return look;
}

bool BerryGardenCanvas::ticking() const
{
    return m_timer->isActive();
}

void BerryGardenCanvas::updateTicking()
{
    const QWidget* top = window();
    const bool onScreen = isVisible() && top && !top->isMinimized() && top->isVisible();
    const bool always = m_interactive && !m_controller.reduceMotion();
    const bool run = onScreen && (always || somethingMoves());
    if (!run) {
        m_timer->stop();
        return;
    }
    const bool busy = !m_controller.flights().isEmpty() || !m_controller.jarDrops().isEmpty();
    const QDateTime now = m_clock.now();
    const bool set = somethingMoves() || visitorAnswers(now);
    const int ambient = m_garden.visitors.isEmpty() ? ambientFrameMs : visitorsFrameMs;
    const int interval = busy ? busyFrameMs : (set ? calmFrameMs : ambient);
    if (m_timer->isActive() && m_interval == interval)
        return;
    m_interval = interval;
    m_timer->start(interval, [this] {
        updateTicking();
        const QDateTime now = m_clock.now();
        // Only the garden's own motion: a frame that would paint the same pixels is left out.
        if (m_interval == ambientFrameMs || m_interval == visitorsFrameMs) {
            QList<qint64> look = ambientLook(now);
            if (!look.isEmpty() && look == m_paintedLook)
                return;
            m_paintedLook = std::move(look);
        } else {
            m_paintedLook.clear();
        }
        poseButtons(now);
        m_frameAt = now;
        const QRegion region = changedRegion(now).value_or(QRegion(rect()));
        if (m_repaintHook)
            m_repaintHook(region);
        update(region);
    });
}

VisitorMoment BerryGardenCanvas::visitorMoment(const QDateTime& now) const
{
    VisitorMoment moment;
    moment.palette = GardenPalette::make(m_garden.season, m_garden.time);
    moment.time = berrySecondsSinceReferenceDate(now);
    moment.still = m_controller.reduceMotion() || !m_interactive;
    for (auto it = m_controller.pokes().cbegin(); it != m_controller.pokes().cend(); ++it)
        moment.pokes.insert(it.key(), berrySecondsSinceReferenceDate(it.value()));
    if (m_controller.landedAt())
        moment.landedAt = berrySecondsSinceReferenceDate(*m_controller.landedAt());
    if (m_controller.entering())
        moment.entering = VisitorMoment::Entering { m_controller.entering()->visitor,
            berrySecondsSinceReferenceDate(m_controller.entering()->at) };
    return moment;
}

// --- input ---

void BerryGardenCanvas::pressChanged(const QPointF& p)
{
    QPointF from = p;
    const bool first = !m_press.down.has_value();
    if (first) {
        m_press = { p, p, 0 };
        m_controller.pointerDown();
    } else {
        from = m_press.last.value_or(p);
    }
    const double length = std::hypot(p.x() - from.x(), p.y() - from.y());
    const int n = std::max(1, int(std::ceil(length / 6)));
    for (int i = 0; i <= n; ++i) {
        const QPointF q = from + (p - from) * (double(i) / n);
        if (const std::optional<Berry> berry = m_garden.berryAt(q, m_controller.hidden()))
            m_controller.touch(*berry, m_garden.spotPosition(*berry));
    }
    if (!first) {
        m_press.last = p;
        const QPointF d = p - *m_press.down;
        m_press.travelled = std::max(m_press.travelled, std::hypot(d.x(), d.y()));
    }
}

void BerryGardenCanvas::pressEnded()
{
    if (m_press.down && m_press.travelled < 6) {
        const QPointF down = *m_press.down;
        if (!m_garden.berryAt(down, {})) {
            const QRectF water = waterRect();
            if (const std::optional<BerryVisitor> visitor
                = visitorAt(m_garden, visitorMoment(m_clock.now()), down))
                m_controller.poke(*visitor);
            else if (down.x() >= water.left() && down.x() < water.right() && down.y() >= water.top()
                && down.y() < water.bottom())
                m_controller.waterBush();
        }
    }
    m_press = {};
    m_controller.pointerUp();
}

void BerryGardenCanvas::hoverTo(std::optional<QUuid> target)
{
    if (target == m_hovered)
        return;
    m_hovered = target;
    for (BerryButton* button : std::as_const(m_berryButtons))
        button->setHighlighted(m_hovered == button->berry().id);
}

void BerryGardenCanvas::mousePressEvent(QMouseEvent* event)
{
    if (!m_interactive || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressChanged(toScene(event->position()));
    event->accept();
}

void BerryGardenCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_interactive)
        return QWidget::mouseMoveEvent(event);
    const QPointF p = toScene(event->position());
    if (m_press.down && (event->buttons() & Qt::LeftButton))
        pressChanged(p);
    const std::optional<Berry> berry = m_garden.berryAt(p, m_controller.hidden());
    hoverTo(berry ? std::optional<QUuid>(berry->id) : std::nullopt);
    event->accept();
}

void BerryGardenCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_interactive || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    pressEnded();
    event->accept();
}

void BerryGardenCanvas::leaveEvent(QEvent* event)
{
    hoverTo(std::nullopt);
    QWidget::leaveEvent(event);
}

// --- visibility ---

void BerryGardenCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_swayStart)
        m_swayStart = m_clock.now();
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    updateTicking();
}

void BerryGardenCanvas::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_frameAt.reset();
    m_paintedLook.clear();
    m_bushTurns = {};
    updateTicking();
}

bool BerryGardenCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow
        && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Hide
            || event->type() == QEvent::Show))
        updateTicking();
    return QWidget::eventFilter(watched, event);
}

void BerryGardenCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidateLayers();
    placeButtons();
}

// --- buttons ---

void BerryGardenCanvas::syncButtons()
{
    QSet<QUuid> wanted;
    if (m_interactive) {
        for (const Berry& berry : m_garden.ripe)
            if (!m_controller.hidden().contains(berry.id))
                wanted.insert(berry.id);
    }
    for (auto it = m_berryButtons.begin(); it != m_berryButtons.end();) {
        if (!wanted.contains(it.key())) {
            delete it.value();
            m_appearStart.remove(it.key());
            it = m_berryButtons.erase(it);
        } else {
            ++it;
        }
    }
    for (const Berry& berry : m_garden.ripe) {
        if (!wanted.contains(berry.id) || m_berryButtons.contains(berry.id))
            continue;
        auto* button = new BerryButton(berry, this);
        const QUuid id = berry.id;
        const QDateTime now = m_clock.now();
        if (berry.ripenedAt.isValid() && berry.ripenedAt.msecsTo(now) < 20'000)
            m_appearStart.insert(id, now);
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            for (const Berry& ripe : m_garden.ripe)
                if (ripe.id == id)
                    return m_controller.tapBerry(ripe, m_garden.spotPosition(ripe));
        });
        button->setHeld(m_controller.held().contains(id));
        button->setHighlighted(m_hovered == id);
        button->show();
        m_berryButtons.insert(id, button);
    }
    for (BerryVisitor visitor : allBerryVisitors()) {
        const bool wantedVisitor = m_interactive && m_garden.visitors.contains(visitor);
        GardenSpotButton* existing = m_visitorButtons.value(visitor);
        if (!wantedVisitor && existing) {
            delete existing;
            m_visitorButtons.remove(visitor);
        } else if (wantedVisitor && !existing) {
            auto* button = new GardenSpotButton(berryvisitor::helloText(visitor), this);
            button->setObjectName(gardenids::visitorPrefix + toString(visitor));
            connect(button, &QAbstractButton::clicked, this, [this, visitor] { m_controller.poke(visitor); });
            button->show();
            m_visitorButtons.insert(visitor, button);
        }
    }
    m_waterButton->setEnabled(m_interactive);
    // Keyboard order: berries in their order on the bush, then the visitors, then the gardener.
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (const Berry& berry : m_garden.ripe)
        if (BerryButton* button = m_berryButtons.value(berry.id))
            chain(button);
    for (BerryVisitor visitor : allBerryVisitors())
        if (GardenSpotButton* button = m_visitorButtons.value(visitor))
            chain(button);
    chain(m_waterButton);
    placeButtons();
}

void BerryGardenCanvas::placeButtons()
{
    const double s = sceneScale();
    for (const Berry& berry : m_garden.ripe) {
        BerryButton* button = m_berryButtons.value(berry.id);
        if (!button)
            continue;
        button->setRadius(berryRadius * s);
        const QPointF centre = toView(m_garden.spotPosition(berry));
        button->move(qRound(centre.x() - button->width() / 2.0), qRound(centre.y() - button->height() / 2.0));
    }
    const int side = std::max(12, qRound(30 * s));
    for (auto it = m_visitorButtons.cbegin(); it != m_visitorButtons.cend(); ++it) {
        QPointF scene;
        switch (it.key()) {
        case BerryVisitor::bees:
            scene = { 1066, 508 };
            break;
        case BerryVisitor::ladybird:
            scene = VisitorMoment::ladybirdPosition(m_garden);
            break;
        case BerryVisitor::robin:
            scene = gardenpaint::signTop(m_garden.stage);
            break;
        case BerryVisitor::hedgehog:
            scene = { 330, 610 };
            break;
        case BerryVisitor::fox:
            scene = { 198, 592 };
            break;
        }
        const QPointF centre = toView(scene);
        it.value()->setGeometry(qRound(centre.x() - side / 2.0), qRound(centre.y() - side / 2.0), side, side);
    }
    const QRectF gardener(toView({ 800, 395 }), QSizeF(180 * s, 173 * s));
    m_waterButton->setGeometry(gardener.toRect());
    poseButtons(m_clock.now());
}

void BerryGardenCanvas::poseButtons(const QDateTime& now)
{
    // As the berries drawn on the canvas: half-degree steps, about the stem, following the bush.
    const QTransform motion = bushMotion(now);
    const double bush = bushDegrees(now);
    for (BerryButton* button : std::as_const(m_berryButtons)) {
        const Berry& berry = button->berry();
        const double degrees = std::round((berrySwingDegrees(berry, now) + bush) * 2) / 2;
        const QPointF spot = toView(m_garden.spotPosition(berry));
        const QPointF drift = motion.map(spot) - spot;
        button->setPose(degrees, QPointF(std::round(drift.x() * 4) / 4, std::round(drift.y() * 4) / 4));
    }
}

// --- painting ---

BerryGardenCanvas::Layer BerryGardenCanvas::renderLayer(const QByteArray& key, const QRectF& sceneRect,
    const std::function<void(QPainter&)>& draw, const QColor& tint) const
{
    const double dpr = devicePixelRatioF();
    const QByteArray fullKey = key + '|' + QByteArray::number(width()) + '|' + QByteArray::number(dpr);
    if (const CanvasCachedLayer* hit = canvasLayerCache().object(fullKey))
        return { hit->pixmap, hit->at };
    const QRectF view(toView(sceneRect.topLeft()), toView(sceneRect.bottomRight()));
    const QRect pixels = view.toAlignedRect();
    QImage image(QSize(std::max(1, int(std::ceil(pixels.width() * dpr))),
                     std::max(1, int(std::ceil(pixels.height() * dpr)))),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(-pixels.topLeft());
        const double s = sceneScale();
        painter.scale(s, s);
        painter.translate(-visibleRect().topLeft());
        draw(painter);
    }
    gardenpaint::multiplyImage(image, tint);
    const qsizetype kilobytes = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    const Layer layer { QPixmap::fromImage(std::move(image)), pixels.topLeft() };
    canvasLayerCache().insert(fullKey, new CanvasCachedLayer { layer.pixmap, layer.at }, kilobytes);
    return layer;
}

void BerryGardenCanvas::dropSharedLayers()
{
    canvasLayerCache().clear();
    canvasVisitorPictures().clear();
}

void BerryGardenCanvas::invalidateLayers()
{
    m_sky.reset();
    m_skyBody.reset();
    m_bushStep.reset();
    m_ground.reset();
    m_jar.reset();
    m_bush.reset();
    m_sign.reset();
    m_gardener.reset();
    m_can.reset();
    m_skyFrame.slot = -1;
    m_skyChangeMemo.region.reset();
    m_stars.reset();
    m_paintedLook.clear();
    m_cloudMemo = {};
    m_cloudShapes = {};
}

void BerryGardenCanvas::ensureLayers()
{
    const GardenPalette palette = GardenPalette::make(m_garden.season, m_garden.time);
    const QByteArray look = canvasPaletteKey(m_garden);
    if (!m_sky)
        m_sky = renderLayer(
            "sky|" + look, visibleRect(), [&](QPainter& p) { gardenpaint::skyBackdrop(p, palette); });
    if (!m_skyBody)
        m_skyBody = renderLayer("skybody|" + look, gardenpaint::skyBodyRect(m_garden.time),
            [&](QPainter& p) { gardenpaint::skyBody(p, palette); });
    if (!m_ground)
        m_ground = renderLayer("ground|" + look, visibleRect().adjusted(0, 220, 0, 0), [&](QPainter& p) {
            gardenpaint::ground(p, palette);
            p.save();
            p.translate(190, 566);
            gardenpaint::jarStand(p, palette);
            p.restore();
        });
    if (!m_jar) {
        QByteArray key
            = "jar|" + m_garden.jarLabel.toUtf8() + '|' + QByteArray::number(m_garden.jarGrams) + '|';
        for (const gardenjar::JarBerry& berry : m_garden.jarBerries)
            key += QByteArray::number(int(berry.kind)) + ':' + QByteArray::number(int(berry.size)) + ',';
        m_jar = renderLayer(key, { 100, 310, 180, 216 }, [&](QPainter& p) {
            p.translate(190, 520);
            gardenpaint::jar(p, m_garden.jarBerries, m_garden.jarLabel, std::nullopt, m_garden.jarGrams,
                false, {}, m_clock.now());
        });
    }
    if (!m_bush) {
        QByteArray key = "bush|" + look + '|' + QByteArray::number(m_garden.stage) + '|'
            + QByteArray::number(m_garden.progress, 'g', 12) + '|' + QByteArray::number(m_garden.seed) + '|';
        for (const Berry& berry : m_garden.ripe) {
            if (m_bushLeavesOut.contains(berry.id))
                key += '-';
            key += berry.id.toRfc4122() + berry.kindRaw.toUtf8() + ':' + QByteArray::number(berry.count) + ':'
                + QByteArray::number(berry.spot) + ',';
        }
        m_bush = renderLayer(key, bushArea(),
            [&](QPainter& p) { gardenpaint::paintBush(p, m_garden, true, m_bushLeavesOut); });
    }
    if (!m_sign) {
        const QString name = stageName(m_garden.stage);
        const double w = gardenpaint::signWidth(name);
        m_sign = renderLayer("sign|" + look + '|' + name.toUtf8(), { 392 - w / 2 - 16, 480, w + 32, 125 },
            [&](QPainter& p) { gardenpaint::stageSign(p, name, palette); });
    }
    const QColor tint = gardenpaint::gardenerTint(m_garden.time);
    const QByteArray light = QByteArray::number(int(m_garden.time));
    if (!m_gardener)
        m_gardener = renderLayer(
            "gardener|" + light, { 790, 385, 200, 195 },
            [](QPainter& p) {
                p.translate(800, 395);
                p.save();
                p.setOpacity(0.16);
                p.setPen(Qt::NoPen);
                p.setBrush(gardenpaint::inkColor());
                p.drawEllipse(QPointF(90 + 6, 86.5 + 80), 62, 9);
                p.restore();
                gardenpaint::gardener(p);
            },
            tint);
    if (!m_can)
        m_can = renderLayer(
            "can|" + light, { 790, 465, 100, 95 },
            [](QPainter& p) {
                p.translate(800, 395);
                gardenpaint::gardenerCan(p);
            },
            tint);
}

void BerryGardenCanvas::drawSceneLayer(QPainter& painter, const Layer& layer, const QRegion* within) const
{
    // Through a clip of many rectangles a tall picture is blended span by span on the painter's threads:
    // copied piece by piece it stays on this one.
    if (!within || !canvasCopyInPieces(painter, layer.pixmap, layer.at, *within))
        painter.drawPixmap(layer.at, layer.pixmap);
}

bool BerryGardenCanvas::paintBackdrop(
    QPainter& painter, const QDateTime& now, bool still, bool withGarden, bool withFront)
{
    // The sky moves slowly, so it is remade at most 20 times a second (a still scene once) and copied
    // whole, as one opaque picture, in between.
    const double dpr = devicePixelRatioF();
    const QSize pixels(qRound(width() * dpr), qRound(height() * dpr));
    const QDateTime skyAt = still && m_swayStart ? *m_swayStart : now;
    const double t = berrySecondsSinceReferenceDate(skyAt);
    const qint64 slot = skySlot(now, still);
    const qint64 jarKey = withGarden ? m_jar->pixmap.cacheKey() : 0;
    const qint64 bushKey = withGarden ? m_bush->pixmap.cacheKey() : 0;
    withFront = withFront && withGarden;
    const qint64 frontKey = withFront
        ? m_sign->pixmap.cacheKey() ^ (m_gardener->pixmap.cacheKey() << 1) ^ (m_can->pixmap.cacheKey() << 2)
        : 0;
    const qint64 step = withGarden ? bushStep(now) : 0;
    SkyFrame& frame = m_skyFrame;
    const bool sameGarden = frame.slot != -1 && frame.image.size() == pixels
        && frame.image.devicePixelRatio() == dpr && frame.withGarden == withGarden && frame.jarKey == jarKey
        && frame.bushKey == bushKey && frame.frontKey == frontKey;
    if (frame.slot != slot || !sameGarden || frame.bushStep != step) {
        const bool newSlot = frame.slot != slot;
        const qint64 slotBefore = frame.slot;
        const qint64 stepBefore = frame.bushStep;
        if (frame.image.size() != pixels) {
            frame.image = QImage(pixels, QImage::Format_RGB32);
            frame.image.setDevicePixelRatio(dpr);
        }
        frame.slot = slot;
        frame.withGarden = withGarden;
        frame.jarKey = jarKey;
        frame.bushKey = bushKey;
        frame.frontKey = frontKey;
        frame.bushStep = step;
        const GardenPalette palette = GardenPalette::make(m_garden.season, m_garden.time);
        const double lightsAt = still ? t : double(slot) / skySlotsPerSecond;
        const QList<CloudPlace> clouds = cloudPlaces(lightsAt);
        QPainter p(&frame.image);
        QRegion changed;
        if (sameGarden) {
            // Only the stars, the clouds that drifted and the bush where it stood and stands when it
            // swayed a step change.
            if (newSlot && (slotBefore < 0 || slot < 0)) {
                // From or to a still sky, painted for another moment.
                changed = QRegion(rect());
            } else if (newSlot) {
                // The stars twinkle in every slot; a cloud is repainted only once it drifted a pixel.
                changed += starRegion();
                const QList<CloudPlace> before = cloudPlaces(double(slotBefore) / skySlotsPerSecond);
                for (qsizetype i = 0; i < clouds.size(); ++i) {
                    if (i < before.size() && before[i].at == clouds[i].at)
                        continue;
                    changed += QRectF(clouds[i].at, clouds[i].shape.deviceIndependentSize()).toAlignedRect();
                    if (i < before.size())
                        changed
                            += QRectF(before[i].at, before[i].shape.deviceIndependentSize()).toAlignedRect();
                }
            }
            if (withGarden && stepBefore != step) {
                const QRectF bush(m_bush->at, m_bush->pixmap.deviceIndependentSize());
                for (const qint64 at : { stepBefore, step })
                    changed += bushTurn(-0.5 + at * bushStepDegrees(), 1)
                                   .mapRect(bush)
                                   .toAlignedRect()
                                   .adjusted(-1, -1, 1, 1);
            }
            p.setClipRegion(changed);
        }
        if (!sameGarden || !canvasCopyInPieces(p, m_sky->pixmap, m_sky->at, changed))
            drawSceneLayer(p, *m_sky);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double s = sceneScale();
        p.scale(s, s);
        p.translate(-visibleRect().topLeft());
        gardenpaint::skyStars(p, palette, lightsAt);
        p.restore();
        // The sun or moon stands still and the clouds only drift: both are copied from ready pictures,
        // the clouds on whole device pixels.
        const QRegion* within = sameGarden ? &changed : nullptr;
        drawSceneLayer(p, *m_skyBody, within);
        for (const CloudPlace& cloud : clouds)
            drawSceneLayer(p, { cloud.shape, cloud.at }, within);
        if (withGarden) {
            // The bush lies under everything else painted on it, so its turn belongs to the backdrop.
            paintStillGarden(p, now, false, false, within);
            const BushTurn& turn = turnedBush(step);
            if (!sameGarden || !canvasCopyInPieces(p, turn.image, turn.at, changed))
                p.drawImage(turn.at, turn.image);
        }
        if (withFront) {
            drawSceneLayer(p, *m_sign, within);
            paintGardener(p, now, within);
        }
    }
    // Copied a piece of the asked region at a time, each a few dozen rows high: the painter hands a
    // copy of more rows to its threads, and waking them costs more than the copy.
    const QRegion asked = painter.hasClipping() ? painter.clipRegion() : QRegion(rect());
    if (painter.transform().isIdentity()) {
        constexpr int rows = 48;
        painter.save();
        painter.setClipping(false);
        for (const QRect& r : asked) {
            for (int y = r.top(); y <= r.bottom(); y += rows) {
                const QRect piece(r.left(), y, r.width(), std::min(rows, r.bottom() + 1 - y));
                painter.drawImage(
                    piece, frame.image, QRectF(QPointF(piece.topLeft()) * dpr, QSizeF(piece.size()) * dpr));
            }
        }
        painter.restore();
    } else {
        painter.drawImage(QPointF(0, 0), frame.image);
    }
    return withGarden;
}

qint64 BerryGardenCanvas::skySlot(const QDateTime& now, bool still) const
{
    return still ? -2 : qint64(std::floor(berrySecondsSinceReferenceDate(now) * skySlotsPerSecond));
}

BerryGardenCanvas::SkyState BerryGardenCanvas::skyStateAt(const QDateTime& now) const
{
    return { skySlot(now, m_controller.reduceMotion() || !m_interactive), bushStep(now) };
}

QList<BerryGardenCanvas::CloudPlace> BerryGardenCanvas::cloudPlaces(double lightsAt) const
{
    const double dpr = devicePixelRatioF();
    const auto sameLook = [&](const QSize& size, double ratio, BerrySeason season, GardenTime time) {
        return size == this->size() && ratio == dpr && season == m_garden.season && time == m_garden.time;
    };
    // Asked for several times a frame, for the same one or two moments.
    for (const CloudMemo& memo : m_cloudMemo) {
        if (memo.lightsAt == lightsAt && sameLook(memo.size, memo.dpr, memo.season, memo.time))
            return memo.places;
    }
    // The clouds keep their pictures while they drift: only their places are new.
    CloudShapes& shapes = m_cloudShapes;
    if (!sameLook(shapes.size, shapes.dpr, shapes.season, shapes.time))
        shapes = { size(), dpr, m_garden.season, m_garden.time, {} };
    const double s = sceneScale();
    QList<CloudPlace> places;
    for (const gardenpaint::SkyCloud& cloud : gardenpaint::skyClouds(lightsAt)) {
        auto shape = std::find_if(shapes.layers.cbegin(), shapes.layers.cend(),
            [&](const std::pair<double, Layer>& kept) { return kept.first == cloud.scale; });
        if (shape == shapes.layers.cend()) {
            const GardenPalette palette = GardenPalette::make(m_garden.season, m_garden.time);
            shapes.layers.append({ cloud.scale,
                renderLayer("cloud|" + canvasPaletteKey(m_garden) + '|' + QByteArray::number(cloud.scale),
                    QRectF(-82 * cloud.scale, -48 * cloud.scale, 164 * cloud.scale, 84 * cloud.scale)
                        .adjusted(-2, -2, 2, 2),
                    [&](QPainter& q) { gardenpaint::skyCloud(q, palette, cloud.scale); }) });
            shape = shapes.layers.cend() - 1;
        }
        const QPointF shift(
            std::round(cloud.at.x() * s * dpr) / dpr, std::round(cloud.at.y() * s * dpr) / dpr);
        places.append({ shape->second.pixmap, shape->second.at + shift });
    }
    m_cloudMemo[m_nextCloudMemo] = { lightsAt, size(), dpr, m_garden.season, m_garden.time, places };
    m_nextCloudMemo = 1 - m_nextCloudMemo;
    return places;
}

const gardenpaint::MovingLights& BerryGardenCanvas::movingLightsAt(double t) const
{
    const GardenPalette* shown = m_lights ? &m_lights->lights.palette : nullptr;
    if (!shown || m_lights->t != t || shown->season != m_garden.season || shown->time != m_garden.time)
        m_lights = LightsMemo { t,
            gardenpaint::movingLights(GardenPalette::make(m_garden.season, m_garden.time), t) };
    return m_lights->lights;
}

QRegion BerryGardenCanvas::skyChange(const SkyState& from, const SkyState& to) const
{
    if (from == to)
        return {};
    // Asked for several times a frame with the same states.
    const qint64 bushKey = m_bush ? m_bush->pixmap.cacheKey() : 0;
    SkyChangeMemo& memo = m_skyChangeMemo;
    if (memo.region && memo.from == from && memo.to == to && memo.bushKey == bushKey && memo.size == size()
        && memo.time == m_garden.time)
        return *memo.region;
    QRegion region;
    if (from.slot != to.slot) {
        region |= starRegion();
        const QList<CloudPlace> before = cloudPlaces(double(from.slot) / skySlotsPerSecond);
        const QList<CloudPlace> after = cloudPlaces(double(to.slot) / skySlotsPerSecond);
        auto addCloud = [&](const CloudPlace& cloud) {
            region |= QRectF(cloud.at, cloud.shape.deviceIndependentSize()).toAlignedRect();
        };
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i) {
            if (before[i].at == after[i].at)
                continue;
            addCloud(before[i]);
            addCloud(after[i]);
        }
    }
    if (from.bushStep != to.bushStep && m_bush) {
        const QRectF bush(m_bush->at, m_bush->pixmap.deviceIndependentSize());
        for (const qint64 step : { from.bushStep, to.bushStep })
            region |= bushTurn(-0.5 + step * bushStepDegrees(), 1)
                          .mapRect(bush)
                          .toAlignedRect()
                          .adjusted(-1, -1, 1, 1);
    }
    memo = { from, to, bushKey, size(), m_garden.time, region.intersected(rect()) };
    return *memo.region;
}

const QRegion& BerryGardenCanvas::starRegion() const
{
    if (m_stars && m_stars->size == size() && m_stars->time == m_garden.time)
        return m_stars->region;
    QList<QRect> rects;
    for (const QRectF& star :
        gardenpaint::skyStarBounds(GardenPalette::make(m_garden.season, m_garden.time))) {
        const QRect r = QRectF(toView(star.topLeft()), toView(star.bottomRight()))
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1)
                            .intersected(rect());
        if (!r.isEmpty())
            rects.append(r);
    }
    // Two rectangles become their bounding one while that adds little sky to repaint.
    const double s = sceneScale();
    const QRegion region = canvasJoined(rects, qint64(starJoinSlack * s * s));
    m_stars = StarMemo { size(), m_garden.time, region };
    return m_stars->region;
}

QTransform BerryGardenCanvas::bushTurn(double degrees, double grow) const
{
    const QPointF foot = toView(GardenModel::bushBase());
    return QTransform::fromTranslate(foot.x(), foot.y())
        .rotate(degrees)
        .scale(grow, grow)
        .translate(-foot.x(), -foot.y());
}

QTransform BerryGardenCanvas::bushMotion(const QDateTime& at) const
{
    return bushTurn(bushDegrees(at), growScale(at));
}

const BerryGardenCanvas::BushTurn& BerryGardenCanvas::turnedBush(qint64 step)
{
    const double dpr = devicePixelRatioF();
    const qint64 key = m_bush->pixmap.cacheKey();
    // The sway passes the same steps back and forth: a small bush keeps every step it turned to; a
    // large one keeps what fits and turns the rest anew.
    if (m_bushTurns.bushKey != key || m_bushTurns.dpr != dpr)
        m_bushTurns = { key, dpr, {}, 0 };
    if (const auto kept = m_bushTurns.steps.constFind(step); kept != m_bushTurns.steps.constEnd())
        return *kept;
    BushTurn& scratch = m_bushTurn;
    if (!scratch.image.isNull() && scratch.bushKey == key && scratch.step == step
        && scratch.image.devicePixelRatio() == dpr)
        return scratch;
    BushTurn turn;
    const QTransform motion = bushTurn(-0.5 + step * bushStepDegrees(), 1);
    const QRectF bounds = motion.mapRect(QRectF(m_bush->at, m_bush->pixmap.deviceIndependentSize()));
    const QRect pixels = QRectF(bounds.topLeft() * dpr, bounds.size() * dpr).toAlignedRect();
    turn.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    turn.image.setDevicePixelRatio(dpr);
    turn.image.fill(Qt::transparent);
    turn.at = QPointF(pixels.topLeft()) / dpr;
    turn.bushKey = key;
    turn.step = step;
    // Turned on the same device pixels as on the widget, so the copy equals the bush turned in place.
    QPainter p(&turn.image);
    p.translate(-turn.at);
    p.setTransform(motion, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawSceneLayer(p, *m_bush);
    p.end();
    constexpr qsizetype keptBytes = 2 * 1024 * 1024;
    if (m_bushTurns.bytes + turn.image.sizeInBytes() <= keptBytes) {
        m_bushTurns.bytes += turn.image.sizeInBytes();
        return *m_bushTurns.steps.insert(step, std::move(turn));
    }
    scratch = std::move(turn);
    return scratch;
}

// Ground and jar, and the bush (without its moving berries) when asked.
void BerryGardenCanvas::paintStillGarden(
    QPainter& painter, const QDateTime& now, bool jarLive, bool withBush, const QRegion* within)
{
    drawSceneLayer(painter, *m_ground, within);
    const QPointF bump = jarBumpScale(now);
    const QPointF jarAnchor = toView({ 190, 520 });
    painter.save();
    painter.translate(jarAnchor);
    painter.scale(bump.x(), bump.y());
    painter.translate(-jarAnchor);
    if (jarLive) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const double s = sceneScale();
        painter.scale(s, s);
        painter.translate(-visibleRect().topLeft());
        painter.translate(190, 520);
        gardenpaint::jar(painter, m_garden.jarBerries, m_garden.jarLabel, std::nullopt, m_garden.jarGrams,
            false, m_controller.jarDrops(), now);
        painter.restore();
    } else {
        drawSceneLayer(painter, *m_jar, within);
    }
    painter.restore();
    if (!withBush)
        return;
    painter.save();
    painter.setTransform(bushMotion(now), true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawSceneLayer(painter, *m_bush);
    painter.restore();
}

void BerryGardenCanvas::paintGardener(QPainter& painter, const QDateTime& now, const QRegion* within)
{
    const QPointF hop(0, hopOffset(now) * sceneScale());
    drawSceneLayer(painter, { m_gardener->pixmap, m_gardener->at + hop }, within);
    const double tilt = canDegrees(now);
    if (tilt == 0) {
        drawSceneLayer(painter, { m_can->pixmap, m_can->at + hop }, within);
        return;
    }
    const QPointF pivot = toView(QPointF(800, 395) + gardenpaint::gardenerCanPivot()) + hop;
    painter.save();
    painter.translate(pivot);
    painter.rotate(tilt);
    painter.translate(-pivot);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(m_can->at + hop, m_can->pixmap);
    painter.restore();
}

void BerryGardenCanvas::paintFrame(QPainter& painter, const QDateTime& now)
{
    paintFrame(painter, now, QRegion(rect()));
}

void BerryGardenCanvas::paintEdge(QPainter& painter, const QRegion& painted)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const double radius = theme.radiusOf(&ThemeRadii::lg);
    const double stroke = theme.strokeOf(&ThemeStrokes::xs);
    if (!m_edgeShape || m_edgeShape->size != size() || m_edgeShape->radius != radius
        || m_edgeShape->stroke != stroke) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        // The hairline inks the sides within its width and a pixel of softening, and the corners within
        // their radius.
        const QRect all = rect();
        const int side = int(std::ceil(stroke)) + 1;
        const int corner = int(std::ceil(radius + stroke)) + 1;
        QRegion band = QRegion(all).subtracted(all.adjusted(side, side, -side, -side));
        for (const QPoint& at : { all.topLeft(), QPoint(all.right() + 1 - corner, all.top()),
                 QPoint(all.left(), all.bottom() + 1 - corner),
                 QPoint(all.right() + 1 - corner, all.bottom() + 1 - corner) })
            band += QRect(at, QSize(corner, corner));
        m_edgeShape = EdgeShape { size(), radius, stroke, QRegion(shape.toFillPolygon().toPolygon()),
            band.intersected(all) };
    }
    const QRegion edge = painted.intersected(m_edgeShape->band);
    if (edge.isEmpty())
        return;
    painter.save();
    // Over the garden inside the rounded shape, the hairline; outside it, the page.
    if (const QRegion over = edge.intersected(m_edgeShape->inside); !over.isEmpty()) {
        painter.setClipRegion(over);
        ThemePainting::paintBorder(painter, QRectF(rect()), theme, &ThemeRadii::lg, &ThemeStrokes::xs,
            TARNWICK_COLOUR(ds.border.input), ThemeBorderPlacement::inside);
    }
    // The corners piece by piece: a fill of the whole canvas under their clip would be handed to the
    // painter's threads for its size.
    painter.setClipping(false);
    const QColor page = theme.colour(TARNWICK_COLOUR(ds.bg.canvas));
    for (const QRect& outside : edge.subtracted(m_edgeShape->inside))
        painter.fillRect(outside, page);
    painter.restore();
}

void BerryGardenCanvas::paintFrame(QPainter& painter, const QDateTime& now, const QRegion& whole)
{
    // Berries that swing or pop in are drawn every frame; the rest stay in the bush's picture.
    const QList<Berry> moving = movingBerries(now);
    QSet<QUuid> leftOut = m_controller.hidden();
    for (const Berry& berry : moving)
        leftOut.insert(berry.id);
    if (leftOut != m_bushLeavesOut) {
        m_bushLeavesOut = leftOut;
        m_bush.reset();
    }
    ensureLayers();
    const bool still = m_controller.reduceMotion() || !m_interactive;
    const GardenPalette palette = GardenPalette::make(m_garden.season, m_garden.time);
    const double t = berrySecondsSinceReferenceDate(now);
    const double s = sceneScale();
    auto toSceneUnits = [&](QPainter& p) {
        p.scale(s, s);
        p.translate(-visibleRect().topLeft());
    };

    const QRegion painted = painter.hasClipping() ? painter.clipRegion() : QRegion(rect());
    const bool jarLive = jarFilling(now);
    // A jar that bumps or fills and a bush that rustles or grows move too much for the backdrop's pace.
    const bool calm = !jarLive && canvasElapsed(m_jarBumpStart, now) >= 0.57
        && canvasElapsed(m_rustleStart, now) >= 0.64 && canvasElapsed(m_growStart, now) >= 1.01;
    // A calm bush only sways, in steps: its turned picture is copied until the next step.
    // The sign and the gardener join the kept picture while they stand still and no moving berry
    // passes in front of them, which they would cover.
    const QRect sign = QRectF(m_sign->at, m_sign->pixmap.deviceIndependentSize()).toAlignedRect();
    const QRect gardener = QRectF(m_gardener->at, m_gardener->pixmap.deviceIndependentSize()).toAlignedRect()
        | QRectF(m_can->at, m_can->pixmap.deviceIndependentSize()).toAlignedRect();
    bool withFront = calm && !gardenerMoving(now);
    for (const Berry& berry : moving) {
        const double half
            = canvasBerrySpriteSide(berryRadius * GardenModel::sizeFactor(berry.count), s) / 2.0;
        const QPointF spot = toView(m_garden.spotPosition(berry));
        // Wide enough for the berry's swing and the bush's sway.
        const QRect around = QRectF(spot - QPointF(half, 2 * half), spot + QPointF(half, half))
                                 .toAlignedRect()
                                 .adjusted(-4, -4, 4, 4);
        if (around.intersects(sign) || around.intersects(gardener))
            withFront = false;
    }
    if (!paintBackdrop(painter, now, still, calm, withFront))
        paintStillGarden(painter, now, jarLive, true);
    const QTransform motion = bushMotion(now);
    const double lean = bushDegrees(now);
    const double grow = growScale(now);
    // The moving berries follow the bush's sway but are copied upright, turned only by their ready
    // pictures, which keeps them off the slow path of turned images.
    const double zoom = s * devicePixelRatioF();
    for (const Berry& berry : moving) {
        const double radius = berryRadius * GardenModel::sizeFactor(berry.count) * s;
        // Swings come in steps of half a degree: a fraction of a pixel at the berry's edge, and every
        // step is a plain copy of a ready picture.
        const double degrees = std::round((berrySwingDegrees(berry, now) + lean) * 2) / 2;
        const QImage sprite = canvasBerrySprite(
            berryKindOrBlueberry(berry.kindRaw), radius / s, degrees, zoom, devicePixelRatioF());
        const double half = sprite.width() / 2.0 / devicePixelRatioF();
        const double appear = berryAppearScale(berry, now) * grow;
        const QPointF pivot = motion.map(toView(m_garden.spotPosition(berry)) - QPointF(0, radius));
        painter.save();
        painter.translate(pivot);
        if (appear != 1) {
            painter.translate(0, radius);
            painter.scale(appear, appear);
            painter.translate(0, -radius);
        }
        painter.drawImage(QPointF(-half, -half), sprite);
        painter.restore();
    }
    if (!withFront) {
        drawSceneLayer(painter, *m_sign);
        paintGardener(painter, now);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect(), Qt::IntersectClip);
    toSceneUnits(painter);
    if (!m_garden.visitors.isEmpty())
        canvasDrawVisitors(painter,
            gardenpaint::visitorPieces(
                m_garden.visitors, m_garden, visitorMoment(still && m_swayStart ? *m_swayStart : now)),
            canvasPaletteKey(m_garden), devicePixelRatioF());
    if (!m_controller.reduceMotion())
        gardenpaint::decorations(painter, movingLightsAt(t));
    gardenpaint::glow(painter, movingLightsAt(m_controller.reduceMotion() ? 0 : t));
    for (const BerryBurst& burst : m_controller.bursts())
        gardenpaint::drawBurst(painter, burst, now);
    if (m_controller.waterStart())
        gardenpaint::drawWatering(painter, canvasSeconds(*m_controller.waterStart(), now));
    for (const BerryFlight& flight : m_controller.flights())
        gardenpaint::drawFlight(painter, flight, now);
    for (const GardenEffect& effect : m_controller.effects())
        gardenpaint::drawEffect(painter, effect, now);
    painter.restore();
    if (m_framed)
        paintEdge(painter, painted);

    // Note what now stands where, for the next frame's region; a clipped paint leaves the rest as it was.
    const std::optional<StillKey> key = stillKey(now);
    const QRegion movedTo = key ? movingRegion(now).value_or(QRegion(rect())) : QRegion(rect());
    const SkyState sky { m_skyFrame.slot, bushStep(now) };
    if (whole.subtracted(painted).isEmpty()) {
        m_paintedStill = key;
        m_paintedSky = sky;
        m_paintedMoving = movedTo;
    } else {
        // A clipped paint over another sky leaves the widget whole only when it covered every change the
        // window shows; a part scrolled out of sight is painted afresh when it comes back.
        if (key != m_paintedStill
            || !skyChange(m_paintedSky, sky).intersected(whole).subtracted(painted).isEmpty())
            m_paintedStill.reset();
        else
            m_paintedSky = sky;
        m_paintedMoving = m_paintedMoving.subtracted(painted).united(movedTo);
    }
}

bool BerryGardenCanvas::jarFilling(const QDateTime& now) const
{
    return !m_controller.reduceMotion()
        && std::any_of(m_controller.jarDrops().cbegin(), m_controller.jarDrops().cend(),
            [&](const gardenjar::JarDrop& drop) { return gardenpaint::jarDropFalling(drop, now); });
}

bool BerryGardenCanvas::gardenerMoving(const QDateTime& now) const
{
    return canvasElapsed(m_hopStart, now) < 0.58 || canvasElapsed(m_canStart, now) < 1.58;
}

std::optional<BerryGardenCanvas::StillKey> BerryGardenCanvas::stillKey(const QDateTime& now) const
{
    if (!m_sky || !m_ground || !m_jar || !m_bush || !m_sign || !m_gardener || !m_can)
        return std::nullopt;
    // A jar that fills and a bush that rustles or grows are painted afresh on every frame.
    if (jarFilling(now) || canvasElapsed(m_jarBumpStart, now) < 0.57
        || canvasElapsed(m_rustleStart, now) < 0.64 || canvasElapsed(m_growStart, now) < 1.01)
        return std::nullopt;
    const bool still = m_controller.reduceMotion() || !m_interactive;
    StillKey key;
    for (const std::optional<Layer>* layer :
        { &m_sky, &m_ground, &m_jar, &m_bush, &m_sign, &m_gardener, &m_can })
        key.layers.append((*layer)->pixmap.cacheKey());
    key.layers << width() << height() << qRound(devicePixelRatioF() * 100) << int(still)
               << int(gardenerMoving(now));
    key.leftOut = m_controller.hidden();
    for (const Berry& berry : movingBerries(now))
        key.leftOut.insert(berry.id);
    return key;
}

std::optional<QRegion> BerryGardenCanvas::movingRegion(const QDateTime& now) const
{
    // Gathered first: a frame where too many things move repaints whole without working out where.
    QList<QRect> rects;
    auto addScene = [&](const QRectF& scene, int margin) {
        rects.append(QRectF(toView(scene.topLeft()), toView(scene.bottomRight()))
                         .toAlignedRect()
                         .adjusted(-margin, -margin, margin, margin));
    };
    auto addAll = [&](const QList<QRectF>& scenes) {
        for (const QRectF& scene : scenes)
            addScene(scene, 1);
    };
    for (const BerryBurst& burst : m_controller.bursts())
        addAll(gardenpaint::burstBounds(burst, now));
    if (m_controller.waterStart())
        addAll(gardenpaint::wateringBounds(canvasSeconds(*m_controller.waterStart(), now)));
    for (const BerryFlight& flight : m_controller.flights())
        addAll(gardenpaint::flightBounds(flight, now));
    for (const GardenEffect& effect : m_controller.effects())
        if (const QRectF bounds = gardenpaint::effectBounds(effect, now); !bounds.isEmpty())
            addScene(bounds, 1);
    const double s = sceneScale();
    const double dpr = devicePixelRatioF();
    const QTransform motion = bushMotion(now);
    const double grow = growScale(now);
    for (const Berry& berry : movingBerries(now)) {
        const double radius = berryRadius * GardenModel::sizeFactor(berry.count) * s;
        const double half = canvasBerrySpriteSide(radius / s, s * dpr) / 2.0 / dpr;
        const double appear = berryAppearScale(berry, now) * grow;
        const QPointF pivot = motion.map(toView(m_garden.spotPosition(berry)) - QPointF(0, radius));
        QTransform place = QTransform::fromTranslate(pivot.x(), pivot.y());
        if (appear != 1)
            place.translate(0, radius).scale(appear, appear).translate(0, -radius);
        rects.append(
            place.mapRect(QRectF(-half, -half, 2 * half, 2 * half)).toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    if (gardenerMoving(now)) {
        const QPointF hop(0, hopOffset(now) * s);
        const QRectF body(m_gardener->at + hop, m_gardener->pixmap.deviceIndependentSize());
        const QPointF pivot = toView(QPointF(800, 395) + gardenpaint::gardenerCanPivot()) + hop;
        const QTransform turn = QTransform::fromTranslate(pivot.x(), pivot.y())
                                    .rotate(canDegrees(now))
                                    .translate(-pivot.x(), -pivot.y());
        rects.append(body.toAlignedRect().adjusted(-1, -1, 1, 1));
        rects.append(turn.mapRect(QRectF(m_can->at + hop, m_can->pixmap.deviceIndependentSize()))
                         .toAlignedRect()
                         .adjusted(-1, -1, 1, 1));
    }
    if (!m_garden.visitors.isEmpty()) {
        const bool still = m_controller.reduceMotion() || !m_interactive;
        for (const gardenpaint::VisitorPiece& piece : gardenpaint::visitorPieces(
                 m_garden.visitors, m_garden, visitorMoment(still && m_swayStart ? *m_swayStart : now))) {
            if (piece.bounds.isEmpty())
                return std::nullopt;
            addScene(piece.bounds.translated(piece.at), 2);
        }
    }
    if (!m_controller.reduceMotion()) {
        for (const QRectF& light :
            gardenpaint::movingLightBounds(movingLightsAt(berrySecondsSinceReferenceDate(now)), true))
            addScene(light, 1);
    }
    if (rects.size() > 2 * qint64(m_repaintPieces))
        return std::nullopt;
    QRegion region;
    for (const QRect& r : std::as_const(rects))
        region |= r;
    return region.intersected(rect());
}

std::optional<QRegion> BerryGardenCanvas::changedRegion(const QDateTime& now) const
{
    const std::optional<StillKey> key = stillKey(now);
    if (!key || !m_paintedStill || *key != *m_paintedStill)
        return std::nullopt;
    const SkyState sky = skyStateAt(now);
    const std::optional<QRegion> moving = movingRegion(now);
    if (!moving)
        return std::nullopt;
    const QRegion exact
        = m_paintedMoving.united(*moving).united(skyChange(m_paintedSky, sky)).intersected(rect());
    // The falling snow or petals leave dozens of small rectangles; near ones are repainted as one.
    const double s = sceneScale();
    const QRegion region
        = canvasJoined(QList<QRect>(exact.begin(), exact.end()), qint64(repaintJoinSlack * s * s))
              .intersected(rect());
    // Past half the widget, or in more than a few dozen pieces, a whole repaint is cheaper: the painter
    // copies through a clip of many rectangles several times slower than it copies whole pictures, and
    // each piece costs the window's repaint and its flush to the X server as much as the pixels do.
    if (region.rectCount() > m_repaintPieces)
        return std::nullopt;
    qint64 area = 0;
    for (const QRect& r : region)
        area += qint64(r.width()) * r.height();
    if (2 * area > qint64(width()) * height())
        return std::nullopt;
    return region;
}

void BerryGardenCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Painting inside the asked region only keeps the still pictures' copies to the moving parts.
    painter.setClipRegion(event->region());
    const QDateTime now = m_frameAt.value_or(m_clock.now());
    m_frameAt.reset();
    // What the window shows of the canvas: a paint of all of it leaves the whole canvas as painted.
    paintFrame(painter, now, visibleRegion());
}

} // namespace tarnwick
