#pragma once

#include "TarnwickApp/Schedules/TimePill.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tarnwick {

class ThemedLabel;

// Edits one minute of the day as an hour and a minute field in a capsule, with an AM/PM switch on a
// 12-hour clock. Keystrokes change only the text; Return or leaving a field writes the value, the arrow
// keys and the switch change it at once, and `valueChanged` reports every value the pill writes. A value
// set from outside shows at once unless a field is being typed in.
class TimePillView final : public QWidget
{
    Q_OBJECT
public:
    TimePillView(const QString& accessibleLabel, bool twelveHour, QWidget* parent = nullptr);

    qint64 value() const { return m_value; }
    // From the owner; the texts follow unless a field has focus.
    void setValue(qint64 minuteOfDay);
    bool twelveHour() const { return m_twelveHour; }
    QLineEdit* hourField() const { return m_hour; }
    QLineEdit* minuteField() const { return m_minute; }

Q_SIGNALS:
    void valueChanged(qint64 minuteOfDay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void write(qint64 value);
    void commit();
    void syncTexts();
    void applyTheme();
    bool fieldHasFocus() const;

    bool m_twelveHour;
    qint64 m_value = 0;
    QLineEdit* m_hour;
    QLineEdit* m_minute;
    ThemedLabel* m_colon;
    QPushButton* m_halfOfDay = nullptr;
};

} // namespace tarnwick
