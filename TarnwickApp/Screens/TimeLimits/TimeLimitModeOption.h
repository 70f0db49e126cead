#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitMode.h"

#include <QAbstractButton>

namespace tarnwick {

// The card of one mode in the time-limit editor: a radio mark, the mode's name and what it does; ringed
// when selected. Reports clicks; the model decides.
class TimeLimitModeOption final : public QAbstractButton
{
    Q_OBJECT
public:
    TimeLimitModeOption(TimeLimitMode mode, QWidget* parent = nullptr);

    TimeLimitMode mode() const { return m_mode; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double radius = 14;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimeLimitMode m_mode;
    bool m_selected = false;
    QWidget* m_mark;
};

} // namespace tarnwick
