#pragma once

#include "core/platform/Accessibility.h"

#include <QRectF>

namespace tuckbay {

// Where an element sits, from its "AXPosition" and "AXSize". A part that cannot be read stays zero:
// discovery keeps such a frame as it is, while a click or a drag does not act on it.
inline QRectF elementFrame(Accessibility& accessibility, const AXElement& element)
{
    QRectF frame;
    const AXAttributeResult position
        = accessibility.copyAttributeValue(element, QStringLiteral("AXPosition"));
    if (const QPointF* point = std::get_if<QPointF>(&position.value); position.isSuccess() && point)
        frame.moveTopLeft(*point);
    const AXAttributeResult size = accessibility.copyAttributeValue(element, QStringLiteral("AXSize"));
    if (const QSizeF* extent = std::get_if<QSizeF>(&size.value); size.isSuccess() && extent)
        frame.setSize(*extent);
    return frame;
}

} // namespace tuckbay
