#pragma once

#include <QObject>
#include <QString>

namespace tarnwick {

// What the time-limit heads-up shows. Main thread; setters notify only on a change.
class TimeLimitHeadsUpModel final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QString& kicker() const { return m_kicker; }
    const QString& line() const { return m_line; }
    void setKicker(const QString& kicker);
    void setLine(const QString& line);

Q_SIGNALS:
    void kickerChanged();
    void lineChanged();

private:
    QString m_kicker;
    QString m_line;
};

} // namespace tarnwick
