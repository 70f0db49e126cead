#pragma once

#include <QAbstractButton>

namespace tarnwick {

// The round toggle of one weekday (1 = Sunday) in the editors' day rows: the very short day name on the
// brand gradient when on, on a ringed raised surface when off. It shows `isOn` as given and reports
// clicks; the model decides.
class DayToggleView final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int side = 36;

    DayToggleView(qint64 weekday, QWidget* parent = nullptr);

    qint64 weekday() const { return m_weekday; }
    bool isOn() const { return m_isOn; }
    void setOn(bool on);

    QSize sizeHint() const override { return { side, side }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    qint64 m_weekday;
    bool m_isOn = false;
};

} // namespace tarnwick
