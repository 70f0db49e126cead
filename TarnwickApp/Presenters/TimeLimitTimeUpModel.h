#pragma once

#include "TarnwickApp/Presenters/TimeUpCard.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tarnwick {

// What the time-up card shows, and what its two buttons do. Main thread.
class TimeLimitTimeUpModel final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<TimeUpCard>& card() const { return m_card; }
    // Every assignment notifies: a second time up replaces the actions even with equal texts.
    void setCard(std::optional<TimeUpCard> card);
    // How the card closes; installed by the panel on every time up.
    void setClose(std::function<void()> close) { m_close = std::move(close); }

    // The button labels of the current card: the first is not primary, the second is.
    QString firstButtonText() const;
    QString secondButtonText() const;

public Q_SLOTS:
    // Soft card: "Leave It" closes. Strict card: "Emergency Exit" closes, then opens the exit.
    void pressFirst();
    // Soft card: "5 More Minutes" closes, then grants the time. Strict card: "Okay" closes.
    void pressSecond();

Q_SIGNALS:
    void cardChanged();

private:
    void close();

    std::optional<TimeUpCard> m_card;
    std::function<void()> m_close;
};

} // namespace tarnwick
