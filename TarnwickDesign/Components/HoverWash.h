#pragma once

#include "TarnwickDesign/ThemeColours.h"
#include "TarnwickDesign/ThemeRadii.h"

#include <QMargins>
#include <QWidget>

namespace tarnwick {

// Dims a card while the pointer is over it: a veil of the colour beneath the card over its whole face,
// its words and pictures included, as if the card were drawn at `opacity`. It lays itself over `card`
// (inside `inset`, with the corners of `radius`) and follows its size.
class HoverWash final : public QWidget
{
    Q_OBJECT
public:
    // A card on the canvas.
    static constexpr double canvasOpacity = 0.8;

    HoverWash(QWidget* card, int inset, RadiusToken radius);
    HoverWash(QWidget* card, QMargins inset, RadiusToken radius, ColourToken beneath, double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins m_inset;
    RadiusToken m_radius;
    ColourToken m_beneath;
    double m_opacity;
};

} // namespace tarnwick
