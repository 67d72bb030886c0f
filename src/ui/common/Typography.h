#pragma once

#include <QFont>

namespace tuckbay::ui {

// The interface's text: a packaged font close to the platform's system font, or the default font where
// it is missing, at sizes in points.
class Typography final {
public:
    static QFont font(double points, QFont::Weight weight = QFont::Normal);
    // The system's fixed-width font at the same size, for counts that should not jiggle.
    static QFont monospaced(double points, QFont::Weight weight = QFont::Normal);
};

} // namespace tuckbay::ui
