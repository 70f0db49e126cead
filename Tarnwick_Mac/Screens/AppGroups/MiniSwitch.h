#pragma once

#include <QAbstractButton>

namespace tarnwick {

// A small on/off switch with no visible label (its text is the accessible name and tooltip): the brand
// colour's track with the knob on the right when on, a neutral track with the knob on the left when off.
class MiniSwitch final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int trackWidth = 26;
    static constexpr int trackHeight = 15;

    explicit MiniSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return { trackWidth + 2, trackHeight + 2 }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
