#pragma once

#include "TarnwickApp/Garden/BerryBushState.h"
#include "TarnwickApp/Garden/BerrySections.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Clock.h"

#include <QObject>
#include <QString>
#include <functional>

namespace tarnwick {

class BerryGardenController;
class BerryService;

// The Berries page's model: the headline and hint over the garden, whether "Pick all" is offered, the
// totals, the next visitor and the chosen section. It follows the berry service, so a berry ripened by
// a session that just ended shows at once. The section outlives the page. Main thread.
class BerryGardenViewModel final : public QObject
{
    Q_OBJECT

public:
    struct State
    {
        BerryBushState bush;
        bool showsAllVisitors = false;
        QString stageName;
        QString headline;
        QString ripeHint;
        bool offersPickAll = false;
        QString pickedValue;
        QString weightValue;
        berrypage::NextVisitorLine nextVisitor;
        BerrySection section = BerrySection::growth;
        bool operator==(const State&) const = default;
    };

    BerryGardenViewModel(BerryService& service, const Clock& clock,
        std::function<UserCalendar()> calendar = {}, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    QDateTime now() const { return m_clock.now(); }
    UserCalendar calendar() const { return m_calendar(); }

public Q_SLOTS:
    void setSection(tarnwick::BerrySection section);
    // Picks every ripe berry the controller is not already flying or holding, left to right.
    void pickAll(tarnwick::BerryGardenController& controller);

Q_SIGNALS:
    void stateChanged();

private:
    void refresh();

    BerryService& m_service;
    const Clock& m_clock;
    std::function<UserCalendar()> m_calendar;
    State m_state;
};

} // namespace tarnwick
