#pragma once

#include "core/platform/HIDEvents.h"
#include "core/platform/Screens.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tuckbay {

// What fired a status item button's action: the button sends it on left-mouse-up and on right-mouse-down.
struct StatusItemClick {
    MouseButton button = MouseButton::left;
    bool control = false;
};

// One status item of this application in the system menu bar. Destroying it removes it from the
// menu bar. Main thread only.
class StatusItem {
public:
    virtual ~StatusItem() = default;

    // The system keeps the item's place in the menu bar under this name.
    virtual void setAutosaveName(const QString& name) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual double length() const = 0;
    virtual void setLength(double length) = 0;

    // The button; its image is drawn before its title, and a null image removes it.
    virtual void setTitle(const QString& title) = 0;
    virtual void setFont(const QFont& font) = 0;
    virtual void setImage(const QImage& image) = 0;
    virtual void setToolTip(const QString& toolTip) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setHighlighted(bool highlighted) = 0;
    virtual void setAction(std::function<void(const StatusItemClick&)> action) = 0;

    // The button's rectangle in the window system's screen coordinates (bottom-left origin), and
    // the screen its window is on; nothing while the item has no window in the menu bar.
    virtual std::optional<QRectF> buttonScreenFrame() const = 0;
    virtual std::optional<Screen> buttonScreen() const = 0;
};

class StatusBar {
public:
    static constexpr double variableLength = -1;

    virtual ~StatusBar() = default;

    // A new item, placed at the left end of the status items unless its autosave name had a place.
    virtual std::unique_ptr<StatusItem> statusItemWithLength(double length) = 0;
};

} // namespace tuckbay
