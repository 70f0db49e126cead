#pragma once

#include <QAbstractButton>

namespace tarnwick {

// A switch in the theme's colours: a capsule track with a round knob, brand-filled when on. Its label is
// for accessibility only. Clicking flips it and emits `toggled`; the owner decides what it shows next.
class OnOffSwitch final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit OnOffSwitch(const QString& accessibleLabel, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 38, 22 }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarnwick
