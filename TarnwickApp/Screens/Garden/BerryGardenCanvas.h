#pragma once

#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Garden/VisitorMoment.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickCore/Clock.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QTransform>
#include <QUuid>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class BerryButton;
class BerryGardenController;
class GardenSpotButton;

// The garden a person picks berries on: sky, ground, jar, bush, sign, visitors and effects, drawn in
// scene units scaled to the widget's width (aspect 1080 : 510). Layers that do not change are cached
// as pixmaps; the moving ones repaint from one timer that runs only while the canvas is on screen and
// something can move. Every action goes to the controller; the canvas holds no game state.
class BerryGardenCanvas final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRectF visibleRect() { return { 60, 130, 1080, 510 }; }
    static constexpr QRectF waterRect() { return { 818, 401, 144, 161 }; }
    static constexpr double berryRadius = 17;

    BerryGardenCanvas(BerryGardenController& controller, const Clock& clock, TimerFactory& timers,
        QWidget* parent = nullptr);
    ~BerryGardenCanvas() override;

    void setGarden(const GardenModel& garden);
    const GardenModel& garden() const { return m_garden; }
    // A canvas that is not interactive takes no input, has no buttons and stands still.
    void setInteractive(bool interactive);
    bool interactive() const { return m_interactive; }
    // A framed canvas has the theme's large rounded corners and a hairline edge, painted by itself:
    // outside the corners it paints the page's background, so it stays one opaque rectangle and its
    // page needs no mask.
    void setFramed(bool framed);

    double sceneScale() const { return width() / visibleRect().width(); }
    QPointF toScene(const QPointF& point) const;
    QPointF toView(const QPointF& scene) const;
    // Whether the moving layers' timer runs.
    bool ticking() const;
    std::optional<QUuid> hovered() const { return m_hovered; }
    double swayDegrees(const QDateTime& now) const;
    // The bush's lean as painted: its sway in steps small enough to move its farthest leaf by half a
    // device pixel, plus the rustle.
    double bushDegrees(const QDateTime& now) const;
    // The short shakes that follow the controller's counters: the bush's rustle (degrees) and grow
    // (scale), and the jar's bump (x and y scale), each at rest outside its run.
    double rustleDegrees(const QDateTime& now) const;
    double growScale(const QDateTime& now) const;
    QPointF jarBumpScale(const QDateTime& now) const;
    // The gardener's hop (scene units, up is negative) and the can's tilt (degrees), at rest outside
    // their runs; a click on the gardener answers with them under reduced motion too.
    double hopOffset(const QDateTime& now) const;
    double canDegrees(const QDateTime& now) const;
    // A ripe berry's own motion: its swing about its stem (degrees; only a hanging berry swings) and
    // its pop-in scale (a berry ripened under 20 s before its button was made grows in from 1 %).
    double berrySwingDegrees(const Berry& berry, const QDateTime& now) const;
    double berryAppearScale(const Berry& berry, const QDateTime& now) const;

    // One whole frame at `now`, as the paint event draws it (the benchmark calls it directly).
    void paintFrame(QPainter& painter, const QDateTime& now);
    // Drops every cached layer, as a change of size or model does.
    void invalidateLayers();
    // Forgets the pictures every canvas shares, still layers and visitors (a theme or language change
    // makes new ones anyway; tests use it to compare with freshly made pictures).
    static void dropSharedLayers();
    // What a frame at `now` changes on the widget as painted so far: the moving things' and effects'
    // bounds then and now and what a new slot of the sky changes; nothing when the still picture
    // behind them changes or the changes cover more than half the widget, and the whole repaints.
    std::optional<QRegion> changedRegion(const QDateTime& now) const;
    // The most rectangles a frame's repaint is made of; a frame that changes more repaints whole. Falling
    // snow or petals and a garden full of visitors change dozens of places a frame, and there a whole
    // frame costs the program and the X server less than clipping and flushing that many pieces.
    static constexpr int repaintPieces = 16;
    // Tests lift the limit to check the pieced repaints of a busy garden.
    void setRepaintPieces(int pieces) { m_repaintPieces = pieces; }
    // Hears each region the frame timer asks to repaint (the whole rectangle for a full repaint).
    void setRepaintHook(std::function<void(const QRegion&)> hook) { m_repaintHook = std::move(hook); }

    QSize sizeHint() const override { return { 1080, 510 }; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width * 510.0 / 1080.0); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press
    {
        std::optional<QPointF> down;
        std::optional<QPointF> last;
        double travelled = 0;
    };
    struct Layer
    {
        QPixmap pixmap;
        QPointF at; // view position of the pixmap's top-left corner
    };
    // The picture behind the moving things, remade at most once a frame: the sky with its lights
    // and, while the jar and the bush only stand or sway, the ground, the jar and the swaying bush.
    struct SkyFrame
    {
        QImage image;
        qint64 slot = -1;
        bool withGarden = false;
        qint64 jarKey = 0;
        qint64 bushKey = 0;
        qint64 frontKey = 0;
        qint64 bushStep = 0;
    };
    // The bush's picture turned to one step of its sway, made when the step changes; it lands on whole
    // device pixels, so it is copied rather than turned on every frame.
    struct BushTurn
    {
        QImage image;
        QPointF at;
        qint64 bushKey = 0;
        qint64 step = 0;
    };

    // What stays put between frames but for the sky's slot; equal keys paint equal pixels outside the
    // moving things and the sky's changes.
    struct StillKey
    {
        QList<qint64> layers;
        QSet<QUuid> leftOut;
        bool operator==(const StillKey&) const = default;
    };
    // Which twentieth of a second the backdrop shows (its stars and clouds) and which step of its sway
    // the bush stands at.
    struct SkyState
    {
        qint64 slot = -1;
        qint64 bushStep = 0;
        bool operator==(const SkyState&) const = default;
    };
    struct CloudPlace
    {
        QPixmap shape;
        QPointF at;
    };

    std::optional<StillKey> stillKey(const QDateTime& now) const;
    qint64 skySlot(const QDateTime& now, bool still) const;
    SkyState skyStateAt(const QDateTime& now) const;
    double bushStepDegrees() const;
    qint64 bushStep(const QDateTime& now) const;
    // Where the bush's picture is painted: its scene rectangle before any turn.
    QRectF bushArea() const;
    QList<CloudPlace> cloudPlaces(double lightsAt) const;
    // The decorations and the glow at `t`, worked out once for the frame that looks at, bounds and paints
    // them.
    const gardenpaint::MovingLights& movingLightsAt(double t) const;
    // Where two frames of one still key differ in their backdrop and bush: the stars, the clouds that
    // moved, old and new, and the bush at both steps of its sway.
    QRegion skyChange(const SkyState& from, const SkyState& to) const;
    // The stars' bounds joined into a few rectangles: a clip of many small ones is slow to paint through.
    const QRegion& starRegion() const;
    // Where the moving things of a frame at `now` land; nothing when one of them has no known bounds.
    std::optional<QRegion> movingRegion(const QDateTime& now) const;
    bool jarFilling(const QDateTime& now) const;
    bool gardenerMoving(const QDateTime& now) const;
    void pressChanged(const QPointF& scene);
    void pressEnded();
    void hoverTo(std::optional<QUuid> target);
    VisitorMoment visitorMoment(const QDateTime& now) const;
    bool somethingMoves() const;
    // A visitor comes in or answers a poke: motion the user set going.
    bool visitorAnswers(const QDateTime& now) const;
    // What the garden's own motion shows at `now`, to the device pixel; nothing when a frame there is
    // painted whatever it shows.
    QList<qint64> ambientLook(const QDateTime& now) const;
    void updateTicking();
    void syncButtons();
    void placeButtons();
    // Gives the berry buttons the swing and sway of the berries they draw grown.
    void poseButtons(const QDateTime& now);
    Layer renderLayer(const QByteArray& key, const QRectF& sceneRect,
        const std::function<void(QPainter&)>& draw, const QColor& tint = Qt::white) const;
    void ensureLayers();
    // The ripe berries drawn every frame rather than in the bush's picture: those that swing or pop in.
    QList<Berry> movingBerries(const QDateTime& now) const;
    // Paints the backdrop and returns whether it holds the ground and the jar too.
    // With `withFront`, the sign and the still gardener too.
    bool paintBackdrop(QPainter& painter, const QDateTime& now, bool still, bool withGarden, bool withFront);
    QTransform bushMotion(const QDateTime& at) const;
    QTransform bushTurn(double degrees, double grow) const;
    const BushTurn& turnedBush(qint64 step);
    // Ground and jar, and the bush when `withBush`; the ground and the jar only where they meet `within`,
    // when given.
    void paintStillGarden(QPainter& painter, const QDateTime& now, bool jarLive, bool withBush,
        const QRegion* within = nullptr);
    // Where `within` is given, only there.
    void paintGardener(QPainter& painter, const QDateTime& now, const QRegion* within = nullptr);
    void drawSceneLayer(QPainter& painter, const Layer& layer, const QRegion* within = nullptr) const;
    void paintFrame(QPainter& painter, const QDateTime& now, const QRegion& whole);
    // The frame's corners and edge where `painted` meets them.
    void paintEdge(QPainter& painter, const QRegion& painted);

    BerryGardenController& m_controller;
    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_timer;
    GardenModel m_garden;
    bool m_interactive = true;
    bool m_framed = false;
    int m_repaintPieces = repaintPieces;
    // Where the frame's corners and edge lie at the canvas's size: inside its rounded shape, as pixels
    // whole, and the bands along the sides and around the corners where the edge has any ink.
    struct EdgeShape
    {
        QSize size;
        double radius = 0;
        double stroke = 0;
        QRegion inside;
        QRegion band;
    };
    mutable std::optional<EdgeShape> m_edgeShape;
    Press m_press;
    std::optional<QUuid> m_hovered;
    std::optional<QDateTime> m_swayStart;
    std::optional<QDateTime> m_rustleStart;
    std::optional<QDateTime> m_growStart;
    std::optional<QDateTime> m_jarBumpStart;
    std::optional<QDateTime> m_hopStart;
    std::optional<QDateTime> m_canStart;
    QHash<QUuid, QDateTime> m_appearStart;
    QPointer<QWidget> m_watchedWindow;
    int m_interval = 0;

    std::optional<Layer> m_sky;
    std::optional<Layer> m_skyBody;
    std::optional<Layer> m_ground;
    std::optional<Layer> m_jar;
    std::optional<Layer> m_bush;
    std::optional<Layer> m_sign;
    std::optional<Layer> m_gardener;
    std::optional<Layer> m_can;
    QSet<QUuid> m_bushLeavesOut;
    SkyFrame m_skyFrame;
    BushTurn m_bushTurn;
    struct BushTurns
    {
        qint64 bushKey = 0;
        double dpr = 0;
        QHash<qint64, BushTurn> steps;
        qsizetype bytes = 0;
    };
    BushTurns m_bushTurns;
    struct StarMemo
    {
        QSize size;
        GardenTime time = GardenTime::day;
        QRegion region;
    };
    mutable std::optional<StarMemo> m_stars;
    struct BushStepMemo
    {
        int width = 0;
        double dpr = 0;
        double degrees = 0;
    };
    mutable std::optional<BushStepMemo> m_bushStep;
    // The still picture on the whole widget, its sky, and where moving things were last painted over it.
    std::optional<StillKey> m_paintedStill;
    SkyState m_paintedSky;
    struct SkyChangeMemo
    {
        SkyState from;
        SkyState to;
        qint64 bushKey = 0;
        QSize size;
        GardenTime time = GardenTime::day;
        std::optional<QRegion> region;
    };
    mutable SkyChangeMemo m_skyChangeMemo;
    struct CloudMemo
    {
        double lightsAt = -1;
        QSize size;
        double dpr = 0;
        BerrySeason season = BerrySeason::summer;
        GardenTime time = GardenTime::day;
        QList<CloudPlace> places;
    };
    mutable std::array<CloudMemo, 2> m_cloudMemo;
    // The clouds' pictures by their scale, for the size, resolution and look they were made for.
    struct CloudShapes
    {
        QSize size;
        double dpr = 0;
        BerrySeason season = BerrySeason::summer;
        GardenTime time = GardenTime::day;
        QList<std::pair<double, Layer>> layers;
    };
    mutable CloudShapes m_cloudShapes;
    struct LightsMemo
    {
        double t = 0;
        gardenpaint::MovingLights lights;
    };
    mutable std::optional<LightsMemo> m_lights;
    mutable int m_nextCloudMemo = 0;
    QRegion m_paintedMoving;
    // The moment the timer asked a frame for, painted at that moment so its region fits.
    std::optional<QDateTime> m_frameAt;
    std::function<void(const QRegion&)> m_repaintHook;
    // What the last frame the timer asked for showed of the garden's own motion.
    QList<qint64> m_paintedLook;

    QHash<QUuid, BerryButton*> m_berryButtons;
    QHash<BerryVisitor, GardenSpotButton*> m_visitorButtons;
    GardenSpotButton* m_waterButton = nullptr;
};

} // namespace tarnwick
