/*
 * Holds the time-up card and lets its strictness decide what the two buttons read and do. A press
 * closes the card through the installed closer first and then runs the matching action, if there
 * is one. With no card set, the labels are the soft ones and a press does nothing.
 */
#include "TarnwickApp/Presenters/TimeLimitTimeUpModel.h"

#include "TarnwickCore/Localization.h"

namespace tarnwick {

void TimeLimitTimeUpModel::setCard(std::optional<TimeUpCard> card)
{
    m_card = std::move(card);
    Q_EMIT cardChanged();
}

QString TimeLimitTimeUpModel::firstButtonText() const
{
    if (m_card && m_card->isStrict)
        return localized("Design", "common.button.emergencyExit", "Emergency Exit");
    return localized("Mac", "timeLimits.card.leaveIt", "Leave It");
}

QString TimeLimitTimeUpModel::secondButtonText() const
{
    if (m_card && m_card->isStrict)
        return localized("Mac", "timeLimits.card.okay", "Okay");
    return localized("Mac", "timeLimits.card.more", "5 More Minutes");
}

void TimeLimitTimeUpModel::close()
{
    // A copy: closing may install a new close.
    const std::function<void()> close = m_close;
    if (close)
        close();
}

void TimeLimitTimeUpModel::pressFirst()
{
    if (!m_card)
        return;
    // The copy keeps the action usable even if closing replaces or clears m_card.
    const TimeUpCard card = *m_card;
    close();
    if (card.isStrict && card.onEmergencyExit)
        card.onEmergencyExit();
}

void TimeLimitTimeUpModel::pressSecond()
{
    if (!m_card)
        return;
    const TimeUpCard card = *m_card;
    close();
    if (!card.isStrict && card.onMore)
        card.onMore();
}

} // namespace tarnwick
