#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;

// Real blurs for the garden's glows. Blurring is slow, so each blurred disc is made once per radius,
// blur, colour and device resolution and then only drawn (main thread only).
namespace tarnwick::gardenpaint {

// Blurs `image` in place with three box passes each way, which come close to a Gaussian of `sigma`
// pixels; the picture needs transparent margins of about 3 sigma for the blur to fade out.
void blurImage(QImage& image, double sigma);
// A disc of radius `radius` filled with `colour` and blurred by `blur` (both in the painter's units),
// drawn at `opacity` around `centre`.
void blurredDisc(QPainter& painter, const QPointF& centre, double radius, double blur, const QColor& colour,
    double opacity = 1);

} // namespace tarnwick::gardenpaint
