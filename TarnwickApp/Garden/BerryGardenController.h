#pragma once

#include "TarnwickApp/Garden/BerryNoteLadder.h"
#include "TarnwickApp/Garden/BerryPickRun.h"
#include "TarnwickApp/Garden/GardenJar.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Garden/GardenScene.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <coroutine>
#include <functional>
#include <optional>
#include <utility>

namespace tarnwick {

class BerryService;
class BerryTonePlaying;

// The live state of the garden scene: the pick run, everything that moves, the cards and the counters
// whose changes start the canvas's animations. A touched everyday berry flies to the jar and is
// stored when it lands; a rare one waits for its card; when nothing of the run is pending the run is
// settled (cards, summary, visitors). Every wait runs on the injected timers. Main thread.
class BerryGardenController final : public QObject
{
    Q_OBJECT

public:
    BerryGardenController(BerryService& service, BerryTonePlaying& tones, const Clock& clock,
        TimerFactory& timers, std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);
    ~BerryGardenController() override;

    const QSet<QUuid>& hidden() const { return m_hidden; }
    const QSet<QUuid>& held() const { return m_held; }
    const QList<BerryFlight>& flights() const { return m_flights; }
    const QList<BerryBurst>& bursts() const { return m_bursts; }
    const QList<GardenEffect>& effects() const { return m_effects; }
    const QList<gardenjar::JarDrop>& jarDrops() const { return m_jarDrops; }
    int rustle() const { return m_rustle; }
    int grow() const { return m_grow; }
    int jarBump() const { return m_jarBump; }
    int hop() const { return m_hop; }
    int water() const { return m_water; }
    const std::optional<QDateTime>& waterStart() const { return m_waterStart; }
    const std::optional<QString>& banner() const { return m_banner; }
    const std::optional<GardenCard>& card() const { return m_card; }
    const QHash<BerryVisitor, QDateTime>& pokes() const { return m_pokes; }
    const std::optional<QDateTime>& landedAt() const { return m_landedAt; }
    const std::optional<GardenEntering>& entering() const { return m_entering; }
    bool busy() const { return m_busy; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool closed() const { return m_closed; }
    // The page sets it back to false each time it is shown.
    void setClosed(bool closed) { m_closed = closed; }
    const std::optional<BerryPickRun>& run() const { return m_run; }
    bool settling() const { return m_settling; }
    // The canvas: a press began.
    void pointerDown() { m_pointerIsDown = true; }

    // Picking.
    void touch(const Berry& berry, const QPointF& at);
    void tapBerry(const Berry& berry, const QPointF& at);
    void pointerUp();
    void settleIfIdle();
    void pickAll(QList<std::pair<Berry, QPointF>> items);
    QList<GardenRGB> leafColors() const;
    void addBurst(const QList<GardenRGB>& colors, bool sparkle, const QPointF& at);
    void addEffect(
        GardenEffect::Kind kind, const QPointF& at, const QString& text = {}, const GardenRGB& color = {});
    QCoro::Task<> fly(Berry berry, QPointF from, int step);

    // Settling, cards, visitors and watering.
    QCoro::Task<> settle();
    QCoro::Task<> welcomeVisitors(double after);
    void closeCard();
    void close();
    void poke(BerryVisitor visitor);
    void waterBush();

Q_SIGNALS:
    void hiddenChanged();
    void heldChanged();
    void flightsChanged();
    void burstsChanged();
    void effectsChanged();
    void jarDropsChanged();
    void rustleChanged();
    void growChanged();
    void jarBumpChanged();
    void hopChanged();
    void waterChanged();
    void waterStartChanged();
    void bannerChanged();
    void cardChanged();
    void pokesChanged();
    void landedAtChanged();
    void enteringChanged();
    void busyChanged();
    void reduceMotionChanged();
    // A short platform sound by name ("Glass" when the bush grows, "Hero" before a rare card); the
    // screens play it where the desktop has one. Asked for only with sounds on.
    void systemSoundRequested(const QString& name);
    // A tick of haptic feedback on each accepted touch, where the desktop has such a thing.
    void hapticTick();

private:
    struct CardWait
    {
        BerryGardenController* controller;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { controller->m_cardClosed = handle; }
        void await_resume() const noexcept { }
    };

    QDateTime now() const { return m_clock.now(); }
    GardenModel model() const;
    void land(const Berry& berry, int step, const QPointF& velocity, bool instant);
    QCoro::Task<> dropIntoJar(gardenjar::JarDrop drop, Berry berry, int step);
    void jarHit(const Berry& berry, int step);
    void robinSingsAlong();
    void grew(int stage);
    QCoro::Task<> clearBannerLater();
    QCoro::Task<> pickAllStep(int position, Berry berry, QPointF at);
    QCoro::Task<> removeBurstLater(QUuid id);
    QCoro::Task<> removeEffectLater(QUuid id, double seconds);
    QCoro::Task<> endWatering();
    CardWait show(const GardenCard& card);
    void setBusy(bool busy);
    void bump(int& counter, void (BerryGardenController::*signal)());

    BerryService& m_service;
    BerryTonePlaying& m_tones;
    const Clock& m_clock;
    TimerFactory& m_timers;
    std::function<UserCalendar()> m_calendar;

    QSet<QUuid> m_hidden;
    QSet<QUuid> m_held;
    QList<BerryFlight> m_flights;
    QList<BerryBurst> m_bursts;
    QList<GardenEffect> m_effects;
    QList<gardenjar::JarDrop> m_jarDrops;
    int m_rustle = 0;
    int m_grow = 0;
    int m_jarBump = 0;
    int m_hop = 0;
    int m_water = 0;
    std::optional<QDateTime> m_waterStart;
    std::optional<QString> m_banner;
    std::optional<GardenCard> m_card;
    QHash<BerryVisitor, QDateTime> m_pokes;
    std::optional<QDateTime> m_landedAt;
    std::optional<GardenEntering> m_entering;
    bool m_busy = false;
    bool m_reduceMotion = false;

    std::optional<BerryPickRun> m_run;
    BerryNoteLadder m_ladder;
    bool m_pointerIsDown = false;
    int m_queued = 0;
    bool m_settling = false;
    std::optional<std::coroutine_handle<>> m_cardClosed;
    QDateTime m_lastSong;
    bool m_closed = false;
};

} // namespace tarnwick
