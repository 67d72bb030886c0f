#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The bands and dividers the shelf panel's parts share.
namespace tuckbay::ui::panel {

// The panel's outline at half its strength, between its parts.
inline constexpr double dividerAlpha = 0.5 * 0.16;

// A band across the panel on a tint, as the banners, composer and alias editor are.
QWidget* band(const QString& objectName, const QColor& fill, QWidget* parent);
// Fills `box` with a divider above a band of that name, and gives the band.
QWidget* bandBelowDivider(QWidget* box, const QString& objectName, const QColor& fill);
// The part with a divider above or below it, in a box named after it.
QWidget* withDividerAbove(QWidget* content);
QWidget* withDividerBelow(QWidget* content);

} // namespace tuckbay::ui::panel
