#pragma once

#include <QAbstractButton>

namespace tarnwick {

// A switch-style on/off control: a capsule track in the brand colour when on, a round knob.
class ToggleSwitch final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 38, 22 }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
