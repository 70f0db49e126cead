#pragma once

#include "TarnwickDesign/ThemeRadii.h"

#include <QWidget>

namespace tarnwick {

// Dims a card on the canvas while the pointer is over it: a veil of the canvas colour over the card's
// whole face, its words and pictures included, as if the card were drawn at `opacity`. It lays itself
// over `card` (inset by `inset` points, with the corners of `radius`) and follows its size.
class HoverWash final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double opacity = 0.8;

    HoverWash(QWidget* card, int inset, RadiusToken radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_inset;
    RadiusToken m_radius;
};

} // namespace tarnwick
