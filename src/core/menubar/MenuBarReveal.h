#pragma once

#include "core/menubar/MenuBarSpace.h"
#include "core/models/AppSettings.h"
#include "core/platform/HIDEvents.h"

#include <QObject>
#include <functional>
#include <memory>

namespace tuckbay {

class Clock;
class RepeatingTimer;

// The gestures on an empty part of the menu bar that show every hidden item for a while: the pointer
// resting there, a click there or a scroll there, each when its setting is on. A reveal lasts until the
// pointer has been off the bar for the hide delay, and while a menu opened from the bar is still open
// then, until that menu closes with the pointer off the bar.
//
// Nothing runs while nothing happens: it hears the pointer through the HID port's global monitors, which
// it installs only while a gesture is on (and, during a reveal, those that see it end), and counts the
// delays on the clock. Main thread only.
class MenuBarReveal final : public QObject {
    Q_OBJECT

public:
    using SettingsReader = std::function<AppSettings()>;
    // Where a global point lies on the menu bar now.
    using PlaceReader = std::function<MenuBarPlace(QPointF)>;

    MenuBarReveal(HIDEvents& hidEvents, Clock& clock, SettingsReader settings, PlaceReader placeAt,
        QObject* parent = nullptr);
    ~MenuBarReveal() override;

    bool isRevealing() const { return m_revealing; }
    // Ends a reveal at once, whatever the pointer does.
    void endReveal();
    // Reads the settings again: gestures turned off stop listening, and a wait for a rest they began ends.
    void settingsChanged();

signals:
    void revealingChanged();

private:
    void pointerMoved(QPointF location);
    void mouseDown(const MouseEvent& event);
    void scrolled(const ScrollEvent& event);
    void menuOpenChanged(bool open);
    void hoverWaitEnded();
    void hideWaitEnded();
    void startReveal();

    // Runs `then` once after `seconds` (at once for no time), unless `wait` is reset first.
    void startWait(std::unique_ptr<RepeatingTimer>& wait, double seconds, void (MenuBarReveal::*then)());
    bool isEmptyPart(QPointF location) const { return m_placeAt(location) == MenuBarPlace::empty; }
    // Where the pointer is now, when the system says; else where it was last heard.
    QPointF pointer() const;
    // Installs the monitors that the settings and the reveal need now, and removes the others.
    void updateMonitors();
    void keepMonitor(std::optional<MouseMonitorToken>& token, bool needed,
        const std::function<MouseMonitorToken()>& install);

    HIDEvents& m_hidEvents;
    Clock& m_clock;
    SettingsReader m_readSettings;
    PlaceReader m_placeAt;
    AppSettings m_settings;

    bool m_revealing = false;
    QPointF m_lastPointer;
    std::unique_ptr<RepeatingTimer> m_hoverWait; // the pointer rests on an empty part
    std::unique_ptr<RepeatingTimer> m_hideWait; // the pointer is off the bar during a reveal
    bool m_waitingForMenu = false; // the hide delay passed while a menu was open

    std::optional<MouseMonitorToken> m_moveMonitor;
    std::optional<MouseMonitorToken> m_downMonitor;
    std::optional<MouseMonitorToken> m_scrollMonitor;
    std::optional<MouseMonitorToken> m_menuMonitor;
};

} // namespace tuckbay
