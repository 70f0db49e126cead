/*
 * Stores each text before signalling, so a slot that reads it back gets the new value; equal text
 * signals nothing.
 */
#include "TarnwickApp/Presenters/TimeLimitHeadsUpModel.h"

namespace tarnwick {

void TimeLimitHeadsUpModel::setKicker(const QString& kicker)
{
    if (m_kicker == kicker)
        return;
    m_kicker = kicker;
    Q_EMIT kickerChanged();
}

void TimeLimitHeadsUpModel::setLine(const QString& line)
{
    if (m_line == line)
        return;
    m_line = line;
    Q_EMIT lineChanged();
}

} // namespace tarnwick
