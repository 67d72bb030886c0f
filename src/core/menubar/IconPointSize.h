#pragma once

#include <QImage>

namespace tuckbay {

// Icons carry their size in points as the device pixel ratio, so deviceIndependentSize() is
// points × points while every pixel is kept. A non-square icon is stretched square first.
inline QImage withPointSize(QImage icon, double points)
{
    if (icon.width() != icon.height())
        icon = icon.scaled(icon.width(), icon.width(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    icon.setDevicePixelRatio(icon.width() / points);
    return icon;
}

} // namespace tuckbay
