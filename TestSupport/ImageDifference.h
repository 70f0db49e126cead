#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace tarnwick::test {

// The largest difference of any one channel, alpha included, between two pictures of the same size, outside
// `skipped`: 0 when they are the same, 255 at most.
inline int largestChannelDifference(const QImage& a, const QImage& b, const QRect& skipped = {})
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (skipped.contains(x, y))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

} // namespace tarnwick::test
