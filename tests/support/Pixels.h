#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>

namespace tuckbay::test {

// How many pixels in `area` are close to `color`: the summed red, green and blue differences leave room
// for the blending of drawn edges and scaling.
inline int pixelsNear(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                    + std::abs(pixel.blue() - color.blue())
                < 60)
                ++count;
        }
    }
    return count;
}

} // namespace tuckbay::test
