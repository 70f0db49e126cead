/*
 * Runs the garden's play, from a touched berry through its flight and landing to the run's summary
 * and the visitors' welcome. A touch joins the current run; its berry either flies at once or
 * waits for a card, and landing is what picks it in the service. When nothing is in the air,
 * queued or held by the pointer, settle() shows the waiting cards, ends the run and welcomes
 * visitors. Timed steps are coroutines, so the controller may be gone after any wait. m_settling
 * keeps new touches out while cards are being worked through.
 */
#include "TarnwickApp/Garden/BerryGardenController.h"

#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/Garden/BerryTone.h"
#include "TarnwickApp/Garden/GardenPalette.h"
#include "TarnwickApp/Garden/GardenSign.h"
#include "TarnwickApp/Garden/GardenSleep.h"
#include "TarnwickApp/Garden/VisitorMoment.h"
#include "TarnwickCore/Localization.h"

#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

const QString glassSound = QStringLiteral("Glass");
const QString heroSound = QStringLiteral("Hero");

} // namespace

// An empty calendar function is replaced by one that asks for the current calendar at each call,
// so a changed calendar takes effect without a new controller. m_lastSong starts at the epoch so
// that the robin's first song is not held back by the gap between songs.
BerryGardenController::BerryGardenController(BerryService& service, BerryTonePlaying& tones,
    const Clock& clock, TimerFactory& timers, std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_tones(tones)
    , m_clock(clock)
    , m_timers(timers)
    , m_calendar(calendar ? std::move(calendar) : [] { return UserCalendar::current(); })
    , m_lastSong(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
{ }

BerryGardenController::~BerryGardenController() = default;

void BerryGardenController::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
}

void BerryGardenController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

// The counter is raised before the signal, so a slot that reads it sees the new value.
void BerryGardenController::bump(int& counter, void (BerryGardenController::*signal)())
{
    ++counter;
    Q_EMIT(this->*signal)();
}

// Built afresh from the service's state and the clock at each call; a caller needing several
// values from one moment should keep the result, as leafColors() does.
GardenModel BerryGardenController::model() const
{
    return GardenModel::make(m_service.state(), now(), m_service.showsAllVisitors(), m_calendar());
}

// Autumn colours, when the palette has them, come before the two leaf colours, which are present
// in any season.
QList<GardenRGB> BerryGardenController::leafColors() const
{
    const GardenModel current = model();
    const GardenPalette palette = GardenPalette::make(current.season, current.time);
    QList<GardenRGB> colours = palette.autumn.value_or(QList<GardenRGB> {});
    colours.append(palette.leaf.at(0));
    colours.append(palette.leaf.at(1));
    return colours;
}

void BerryGardenController::addBurst(const QList<GardenRGB>& colors, bool sparkle, const QPointF& at)
{
    if (m_reduceMotion)
        return;
    const QUuid id = QUuid::createUuid();
    // Bursts overlap, so each has its own id for removal; an index would shift when an older burst
    // goes.
    m_bursts.append(BerryBurst { id, at, now(), colors, sparkle });
    Q_EMIT burstsChanged();
    removeBurstLater(id);
}

// The id is taken by value because the caller returns at the first wait, and a reference to its
// local would dangle. The QPointer is made before that wait, and no member may be touched
// afterwards until it has been checked. The other coroutines here follow the same two rules.
QCoro::Task<> BerryGardenController::removeBurstLater(QUuid id)
{
    QPointer<BerryGardenController> self(this);
    co_await GardenSleep(m_timers, 1.0);
    if (!self)
        co_return;
    if (m_bursts.removeIf([&](const BerryBurst& b) { return b.id == id; }) > 0)
        Q_EMIT burstsChanged();
}

void BerryGardenController::addEffect(
    GardenEffect::Kind kind, const QPointF& at, const QString& text, const GardenRGB& color)
{
    // Reduced motion drops the floating weights; the other kinds of effect are still shown.
    if (m_reduceMotion && kind == GardenEffect::Kind::weight)
        return;
    const QUuid id = QUuid::createUuid();
    m_effects.append(GardenEffect { id, kind, text, color, at, now() });
    Q_EMIT effectsChanged();
    removeEffectLater(id, GardenEffect::lifetime(kind));
}

QCoro::Task<> BerryGardenController::removeEffectLater(QUuid id, double seconds)
{
    QPointer<BerryGardenController> self(this);
    co_await GardenSleep(m_timers, seconds);
    if (!self)
        co_return;
    if (m_effects.removeIf([&](const GardenEffect& e) { return e.id == id; }) > 0)
        Q_EMIT effectsChanged();
}

// Entry point shared by a tap and by pickAll(). It starts a run when there is none, and does
// nothing while a card is open or a run is being settled. Callers follow it with settleIfIdle(),
// since an ignored or waiting berry has no landing to trigger that.
void BerryGardenController::touch(const Berry& berry, const QPointF& at)
{
    if (m_settling || m_card)
        return;
    BerryPickRun run = m_run.value_or(BerryPickRun {});
    const BerryPickRun::Outcome outcome = run.touch(berry);
    // Stored even when the touch is ignored, so the run exists until settle() clears it.
    m_run = run;
    if (outcome == BerryPickRun::Outcome::ignored)
        return;

    setBusy(true);
    // Taken once per touch and carried along to the landing, so the picking note and the jar notes
    // of one berry share a step.
    const int step = m_ladder.next(now());
    if (m_service.soundsOn())
        m_tones.pickNote(step);
    Q_EMIT hapticTick();
    bump(m_hop, &BerryGardenController::hopChanged);
    bump(m_rustle, &BerryGardenController::rustleChanged);
    addBurst(leafColors(), false, QPointF(at.x(), at.y() - 4));

    if (outcome == BerryPickRun::Outcome::waits) {
        // A berry that waits is marked as held and does not fly yet; settle() will show its card
        // first and then send it off.
        m_held.insert(berry.id);
        Q_EMIT heldChanged();
        addBurst(
            { sparkleColour(berry.kind()), berrykind::glow(berry.kind()), GardenRGB::white() }, true, at);
        return;
    }
    fly(berry, at, step);
}

// Hides the berry on the bush, animates the flight and then lands it. With reduced motion there is
// no wait, so the landing is complete when the call returns.
QCoro::Task<> BerryGardenController::fly(Berry berry, QPointF from, int step)
{
    QPointer<BerryGardenController> self(this);
    m_hidden.insert(berry.id);
    Q_EMIT hiddenChanged();
    if (m_reduceMotion) {
        land(berry, step, QPointF(0, 0), true);
        co_return;
    }
    const BerryFlight flight { QUuid::createUuid(), berry, from, now() };
    m_flights.append(flight);
    Q_EMIT flightsChanged();
    co_await GardenSleep(m_timers, flight.duration());
    if (!self)
        co_return;
    if (m_flights.removeIf([&](const BerryFlight& f) { return f.id == flight.id; }) > 0)
        Q_EMIT flightsChanged();
    land(berry, step, flight.arrivalVelocity(), false);
}

void BerryGardenController::land(const Berry& berry, int step, const QPointF& velocity, bool instant)
{
    // Counted before pick(), so the berry does not count itself: with 4 already picked this month,
    // its drop gets index 4.
    const int index = int(m_service.state().pickedInMonth(now(), m_calendar()).size());
    const std::optional<BerryPick> pick = m_service.pick(berry.id);
    // There may be no run, as when closeCard() sends a berry off by itself.
    if (m_run)
        m_run->land(berry);
    if (m_hidden.remove(berry.id))
        Q_EMIT hiddenChanged();
    if (m_held.remove(berry.id))
        Q_EMIT heldChanged();
    if (instant) {
        jarHit(berry, step);
    } else {
        const gardenjar::JarDrop drop { QUuid::createUuid(),
            gardenjar::JarBerry { berry.kind(), berry.size() }, index, now(), velocity };
        m_jarDrops.append(drop);
        Q_EMIT jarDropsChanged();
        dropIntoJar(drop, berry, step);
    }
    // pick() may return nothing; the landing is still shown then, but no growth is announced.
    if (pick && pick->stageBefore < pick->stageAfter)
        grew(pick->stageAfter);
    // This may be the last berry the run was waiting for. During settle() the call has no effect,
    // because m_settling is set.
    settleIfIdle();
}

QCoro::Task<> BerryGardenController::dropIntoJar(gardenjar::JarDrop drop, Berry berry, int step)
{
    QPointer<BerryGardenController> self(this);
    co_await GardenSleep(m_timers, drop.fallTime());
    if (!self)
        co_return;
    // The sound and weight come when the fall ends, while the drop stays listed for another 0.34
    // seconds before it is removed.
    jarHit(berry, step);
    co_await GardenSleep(m_timers, 0.34);
    if (!self)
        co_return;
    if (m_jarDrops.removeIf([&](const gardenjar::JarDrop& d) { return d.id == drop.id; }) > 0)
        Q_EMIT jarDropsChanged();
}

void BerryGardenController::jarHit(const Berry& berry, int step)
{
    bump(m_jarBump, &BerryGardenController::jarBumpChanged);
    // Two hits at the same clock time send this signal once, though the bump counter still rises
    // for both.
    if (m_landedAt != now()) {
        m_landedAt = now();
        Q_EMIT landedAtChanged();
    }
    if (m_service.soundsOn())
        m_tones.landNotes(berry.count, step);
    const BerryKind kind = berry.kind();
    const GardenRGB colour
        = berrykind::isRare(kind) ? berrykind::glow(kind).mixed(GardenRGB::ink(), 0.3) : GardenRGB::ink();
    const QString text = QStringLiteral("+") + berryWeightText(berry.weight());
    // Spreads the weights between 172 and just under 208, so that berries landing close together
    // do not put their texts in exactly the same place.
    const double x = 172 + QRandomGenerator::global()->bounded(36.0);
    addEffect(GardenEffect::Kind::weight, QPointF(x, 364), text, colour);
    robinSingsAlong();
}

// Sings when the robin is among the model's visitors, it is not night, and more than 1300 ms have
// passed since the last song: after one at 10000 ms, a hit at 11300 is too early and one at 11301
// sings.
void BerryGardenController::robinSingsAlong()
{
    const GardenModel current = model();
    if (!current.visitors.contains(BerryVisitor::robin) || current.time == GardenTime::night
        || m_lastSong.msecsTo(now()) <= 1300)
        return;
    // Set with sounds off as well, so the drawn notes keep the same spacing.
    m_lastSong = now();
    if (m_service.soundsOn())
        m_tones.robinChirp();
    addEffect(GardenEffect::Kind::note, gardenpaint::signTop(current.stage) + QPointF(20, -40));
}

void BerryGardenController::grew(int stage)
{
    bump(m_grow, &BerryGardenController::growChanged);
    bump(m_hop, &BerryGardenController::hopChanged);
    if (m_service.soundsOn())
        Q_EMIT systemSoundRequested(glassSound);
    addBurst(leafColors(), false, QPointF(560, 446));
    addBurst({ GardenRGB::white(), GardenRGB::hex(0xFFE27A) }, true, QPointF(560, 416));
    const QList<BerryStage> stages = BerryStage::all();
    // Clamped so that a stage past the end takes the last name: with 5 stages, stage 7 reads index
    // 4. The list must not be empty.
    const QString name = stages.at(std::clamp(stage, 0, int(stages.size()) - 1)).name;
    const QString text = localized("Mac", "berries.garden.grew", "Your bush grew. It's now a %1.").arg(name);
    if (m_banner != text) {
        m_banner = text;
        Q_EMIT bannerChanged();
    }
    clearBannerLater();
}

QCoro::Task<> BerryGardenController::clearBannerLater()
{
    QPointer<BerryGardenController> self(this);
    co_await GardenSleep(m_timers, 3.5);
    if (!self)
        co_return;
    if (m_banner) {
        m_banner.reset();
        Q_EMIT bannerChanged();
    }
}

// Picks the given berries from left to right; the stable sort keeps the incoming order for equal
// x. A new sweep is refused until the previous queue has run out.
void BerryGardenController::pickAll(QList<std::pair<Berry, QPointF>> items)
{
    if (m_settling || m_card || m_queued != 0 || items.isEmpty())
        return;
    // Set to the full number before any step starts, or the first landing could find nothing
    // queued and settle the run with berries still to come.
    m_queued = int(items.size());
    setBusy(true);
    std::stable_sort(
        items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second.x() < b.second.x(); });
    for (int i = 0; i < items.size(); ++i)
        pickAllStep(i, items.at(i).first, items.at(i).second);
}

QCoro::Task<> BerryGardenController::pickAllStep(int position, Berry berry, QPointF at)
{
    QPointer<BerryGardenController> self(this);
    // Steps are 0.15 seconds apart, so position 3 starts after 0.45 seconds, or after 0.12 with
    // reduced motion.
    co_await GardenSleep(m_timers, position * (m_reduceMotion ? 0.04 : 0.15));
    if (!self)
        co_return;
    touch(berry, at);
    // Lowered even if the touch was refused; otherwise the queue would not reach zero, and neither
    // settling nor another sweep could begin.
    m_queued = std::max(m_queued - 1, 0);
    settleIfIdle();
}

void BerryGardenController::tapBerry(const Berry& berry, const QPointF& at)
{
    touch(berry, at);
    settleIfIdle();
}

void BerryGardenController::pointerUp()
{
    m_pointerIsDown = false;
    settleIfIdle();
}

// Called after whatever may have been the last thing a run waited for: a tap, the pointer going
// up, a queued step, a landing or closing. Since settle() sets m_settling before its first wait, a
// further call cannot start a second one.
void BerryGardenController::settleIfIdle()
{
    if (m_run && !m_pointerIsDown && m_run->inFlight == 0 && m_queued == 0 && !m_settling)
        settle();
}

// Awaiting the result suspends the caller until closeCard() or close() resumes it.
BerryGardenController::CardWait BerryGardenController::show(const GardenCard& card)
{
    m_card = card;
    Q_EMIT cardChanged();
    return CardWait { this };
}

// Finishes a run in three steps: a card and a flight for each waiting berry, then the summary,
// then any visitors due. Closing the garden ends the card loop early, and the berries not yet
// flown are not picked.
QCoro::Task<> BerryGardenController::settle()
{
    QPointer<BerryGardenController> self(this);
    m_settling = true;
    while (!m_closed && m_run && !m_run->waiting.isEmpty()) {
        const QUuid id = m_run->waiting.first();
        const QList<Berry>& ripe = m_service.state().ripe;
        const auto found
            = std::find_if(ripe.cbegin(), ripe.cend(), [&](const Berry& b) { return b.id == id; });
        // The berry is no longer ripe, so it gets no card; its wait and its hold are both dropped
        // so the loop can move on.
        if (found == ripe.cend()) {
            m_run->unwait(id);
            if (m_held.remove(id))
                Q_EMIT heldChanged();
            continue;
        }
        // Copied because found points into the service's list, which can change during the waits
        // below.
        const Berry berry = *found;
        ++m_run->inFlight;
        m_run->waiting.removeFirst();
        const QList<Berry>& picked = m_service.state().picked;
        // Has to be worked out before the flight, since landing adds this berry to the picked list
        // and it would then find itself.
        const bool first = std::none_of(
            picked.cbegin(), picked.cend(), [&](const Berry& b) { return b.kindRaw == berry.kindRaw; });
        if (m_service.soundsOn())
            Q_EMIT systemSoundRequested(heroSound);
        co_await show(GardenCard::rare(berry, first));
        if (!self)
            co_return;
        if (m_held.remove(berry.id))
            Q_EMIT heldChanged();
        if (m_closed)
            break;
        // Read after the card has closed, because the garden may have changed while it was open.
        const QPointF from = model().spotPosition(berry);
        const int step = m_ladder.next(now());
        // Awaited, so the next card does not open until this berry has landed.
        co_await fly(berry, from, step);
        if (!self)
            co_return;
    }

    std::optional<QString> summary;
    if (m_run) {
        summary = BerryPickRun::summaryText(m_run->picks, m_run->grams);
        bool changed = false;
        // remove() stands on the left of the || so that it runs for each id; the other way round,
        // the first success would skip the rest and leave them held.
        for (const QUuid& id : m_run->waiting)
            changed = m_held.remove(id) || changed;
        if (changed)
            Q_EMIT heldChanged();
    }
    // Both are cleared before welcomeVisitors(), which returns at once while a run or a settling
    // is under way.
    m_run.reset();
    m_settling = false;
    double delay = 0.45;
    if (summary) {
        if (m_service.soundsOn())
            m_tones.runChord();
        addEffect(GardenEffect::Kind::basket, QPointF(226, 306), *summary);
        addBurst({ GardenRGB::white(), GardenRGB::hex(0xFFE27A) }, true, QPointF(190, 366));
        // A longer pause gives the basket text and its burst time to show before a visitor's card
        // opens.
        delay = 1.1;
    }
    co_await welcomeVisitors(delay);
    if (!self)
        co_return;
    setBusy(m_run.has_value());
}

// Shows a card for each visitor due, one after another, and moves it in when its card closes. It
// does nothing while a card, a run or a settling is active.
QCoro::Task<> BerryGardenController::welcomeVisitors(double after)
{
    QPointer<BerryGardenController> self(this);
    if (m_card || m_settling || m_run || berryvisitor::eligibleVisitors(m_service.state()).isEmpty())
        co_return;
    // Set before the pause so that no touch can start a run between here and the first card.
    m_settling = true;
    setBusy(true);
    if (after > 0) {
        co_await GardenSleep(m_timers, after);
        if (!self)
            co_return;
    }
    // Read again because the state may have changed during the pause.
    const QList<BerryVisitor> due = berryvisitor::eligibleVisitors(m_service.state());
    for (BerryVisitor visitor : due) {
        if (m_closed)
            break;
        if (m_service.soundsOn())
            m_tones.visitorFanfare();
        co_await show(GardenCard::welcome(visitor));
        if (!self)
            co_return;
        // Leaving before moveIn() keeps the visitor unrecorded, so it remains eligible for a later
        // welcome.
        if (m_closed)
            break;
        m_service.moveIn(visitor);
        m_entering = GardenEntering { visitor, now() };
        Q_EMIT enteringChanged();
        if (visitor == BerryVisitor::bees)
            addBurst(leafColors(), false, QPointF(1066, 518));
        else if (visitor == BerryVisitor::fox)
            addBurst(leafColors(), false, QPointF(198, 596));
        co_await GardenSleep(m_timers, 0.6);
        if (!self)
            co_return;
    }
    m_settling = false;
    setBusy(m_run.has_value());
}

// Closes the card and lets the coroutine that showed it go on. If none is waiting, a rare card's
// berry is sent off from here with step 0.
void BerryGardenController::closeCard()
{
    const std::optional<GardenCard> old = m_card;
    if (m_card) {
        m_card.reset();
        Q_EMIT cardChanged();
    }
    if (m_cardClosed) {
        const std::coroutine_handle<> waiter = *m_cardClosed;
        // Cleared before resuming, because the resumed coroutine may open another card and store a
        // new handle before resume() returns; clearing afterwards would lose that one.
        m_cardClosed.reset();
        waiter.resume();
        return;
    }
    if (old && old->kind == GardenCard::Kind::rare) {
        if (m_held.remove(old->berry.id))
            Q_EMIT heldChanged();
        fly(old->berry, model().spotPosition(old->berry), 0);
    }
}

void BerryGardenController::close()
{
    // Set before the waiter is resumed, so that it sees the flag and stops instead of picking the
    // berry or moving the visitor in.
    m_closed = true;
    if (m_card) {
        m_card.reset();
        Q_EMIT cardChanged();
    }
    if (m_cardClosed) {
        const std::coroutine_handle<> waiter = *m_cardClosed;
        m_cardClosed.reset();
        waiter.resume();
    }
    // A pointer still down would keep an unfinished run from settling.
    m_pointerIsDown = false;
    settleIfIdle();
}

void BerryGardenController::poke(BerryVisitor visitor)
{
    m_pokes.insert(visitor, now());
    Q_EMIT pokesChanged();
    // The poke is recorded either way, but with sounds off the robin's drawn note is left out
    // along with its chirp.
    if (!m_service.soundsOn())
        return;
    switch (visitor) {
    case BerryVisitor::bees:
        m_tones.beeBuzz();
        break;
    case BerryVisitor::ladybird:
        m_tones.ladybirdTick();
        break;
    case BerryVisitor::robin:
        m_tones.robinChirp();
        addEffect(GardenEffect::Kind::note, gardenpaint::signTop(model().stage) + QPointF(20, -40));
        break;
    case BerryVisitor::hedgehog:
        m_tones.hedgehogSnuffle();
        break;
    case BerryVisitor::fox:
        m_tones.foxCall();
        break;
    }
}

void BerryGardenController::waterBush()
{
    // One watering at a time: a repeat is ignored until endWatering() clears the start time 1.6
    // seconds later, so two endings cannot overlap.
    if (m_waterStart)
        return;
    bump(m_water, &BerryGardenController::waterChanged);
    bump(m_hop, &BerryGardenController::hopChanged);
    m_waterStart = now();
    Q_EMIT waterStartChanged();
    endWatering();
}

QCoro::Task<> BerryGardenController::endWatering()
{
    QPointer<BerryGardenController> self(this);
    co_await GardenSleep(m_timers, 1.6);
    if (!self)
        co_return;
    // Cleared before the rustle and the burst, so a slot reacting to either can already start the
    // next watering.
    m_waterStart.reset();
    Q_EMIT waterStartChanged();
    bump(m_rustle, &BerryGardenController::rustleChanged);
    addBurst({ GardenRGB::white(), GardenRGB::hex(0xBFE8FF) }, true, QPointF(560, 476));
}

} // namespace tarnwick
