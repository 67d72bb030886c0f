/*
 * Drives a small state machine with three states: idle, revealing, and revealing while waiting for
 * a menu to close. Pointer events either start a reveal directly or start one of two waits, and
 * the function that runs when a wait ends checks the pointer's place again before it acts. Which
 * monitors are installed follows from the settings, m_revealing and m_waitingForMenu, so a change
 * to any of these must be followed by updateMonitors().
 */
#include "core/menubar/MenuBarReveal.h"

#include "core/async/Clock.h"

namespace tuckbay {

// The settings are read through the member, since the parameter has been moved from by then;
// m_readSettings must therefore stay declared before m_settings.
MenuBarReveal::MenuBarReveal(
    HIDEvents& hidEvents, Clock& clock, SettingsReader settings, PlaceReader placeAt, QObject* parent)
    : QObject(parent)
    , m_hidEvents(hidEvents)
    , m_clock(clock)
    , m_readSettings(std::move(settings))
    , m_placeAt(std::move(placeAt))
    , m_settings(m_readSettings())
{
    updateMonitors();
}

MenuBarReveal::~MenuBarReveal()
{
    for (const auto& token : { m_moveMonitor, m_downMonitor, m_scrollMonitor, m_menuMonitor }) {
        if (token)
            m_hidEvents.removeMonitor(*token);
    }
}

void MenuBarReveal::settingsChanged()
{
    // A wait already counting keeps the delay it started with. A reveal in progress goes on, and
    // keeps the move monitor even with hover turned off.
    m_settings = m_readSettings();
    if (!m_settings.revealOnHover)
        m_hoverWait.reset();
    updateMonitors();
}

void MenuBarReveal::pointerMoved(QPointF location)
{
    m_lastPointer = location;
    const MenuBarPlace place = m_placeAt(location);
    if (m_revealing) {
        if (place != MenuBarPlace::outside) {
            // Coming back to any part of the bar cancels the count: with a delay of 2 s, 1.5 s off
            // the bar and a return, the next exit counts 2 s again.
            m_hideWait.reset();
            m_waitingForMenu = false;
            updateMonitors();
        } else if (!m_hideWait && !m_waitingForMenu) {
            startWait(m_hideWait, m_settings.revealHideDelay, &MenuBarReveal::hideWaitEnded);
        }
        return;
    }
    if (!m_settings.revealOnHover || place != MenuBarPlace::empty)
        m_hoverWait.reset();
    else if (!m_hoverWait) // moves within the empty parts keep the wait going
        startWait(m_hoverWait, m_settings.revealHoverDelay, &MenuBarReveal::hoverWaitEnded);
}

void MenuBarReveal::mouseDown(const MouseEvent& event)
{
    m_lastPointer = event.location;
    if (event.button == MouseButton::left && isEmptyPart(event.location))
        startReveal();
}

void MenuBarReveal::scrolled(const ScrollEvent& event)
{
    m_lastPointer = event.location;
    if (event.deltaY != 0 && isEmptyPart(event.location))
        startReveal();
}

// The pointer may have moved where no monitor hears it (onto Tuckbay's own status item), so where it is
// decides.
void MenuBarReveal::hoverWaitEnded()
{
    if (isEmptyPart(pointer()))
        startReveal();
}

void MenuBarReveal::hideWaitEnded()
{
    // The wait is spent by now, so if the pointer is back on the bar, the next move off it starts
    // a new one.
    if (m_placeAt(pointer()) != MenuBarPlace::outside)
        return;
    // Its items must stay while a person is choosing from one of their menus.
    if (m_hidEvents.isMenuBarMenuOpen()) {
        m_waitingForMenu = true;
        updateMonitors();
        return;
    }
    endReveal();
}

void MenuBarReveal::menuOpenChanged(bool open)
{
    if (open || !m_waitingForMenu)
        return;
    // With the pointer on the bar the reveal goes on, and the next move off it starts the usual
    // hide delay.
    m_waitingForMenu = false;
    if (m_placeAt(pointer()) == MenuBarPlace::outside)
        endReveal();
    else
        updateMonitors();
}

void MenuBarReveal::startReveal()
{
    m_hoverWait.reset();
    m_revealing = true;
    // State and monitors are settled before the signal, so a slot that calls isRevealing() or
    // endReveal() finds them consistent.
    updateMonitors();
    emit revealingChanged();
}

void MenuBarReveal::endReveal()
{
    if (!m_revealing)
        return;
    m_revealing = false;
    m_hideWait.reset();
    m_waitingForMenu = false;
    updateMonitors();
    emit revealingChanged();
}

void MenuBarReveal::startWait(
    std::unique_ptr<RepeatingTimer>& wait, double seconds, void (MenuBarReveal::*then)())
{
    wait.reset();
    // Written as a negation so that NaN also counts as no time, like 0 or a negative delay.
    if (!(seconds > 0)) {
        (this->*then)();
        return;
    }
    wait = m_clock.startRepeating(Clock::Seconds(seconds), [this, &wait, then] {
        wait.reset();
        (this->*then)();
    });
}

QPointF MenuBarReveal::pointer() const
{
    return m_hidEvents.cursorLocation().value_or(m_lastPointer);
}

void MenuBarReveal::updateMonitors()
{
    keepMonitor(m_moveMonitor, m_settings.revealOnHover || m_revealing, [this] {
        return m_hidEvents.addGlobalMouseMovedMonitor([this](QPointF location) { pointerMoved(location); });
    });
    keepMonitor(m_downMonitor, m_settings.revealOnClick && !m_revealing, [this] {
        return m_hidEvents.addGlobalMouseDownMonitor([this](const MouseEvent& event) { mouseDown(event); });
    });
    keepMonitor(m_scrollMonitor, m_settings.revealOnScroll && !m_revealing, [this] {
        return m_hidEvents.addGlobalScrollMonitor([this](const ScrollEvent& event) { scrolled(event); });
    });
    keepMonitor(m_menuMonitor, m_waitingForMenu,
        [this] { return m_hidEvents.addMenuBarMenuMonitor([this](bool open) { menuOpenChanged(open); }); });
}

void MenuBarReveal::keepMonitor(
    std::optional<MouseMonitorToken>& token, bool needed, const std::function<MouseMonitorToken()>& install)
{
    // Does nothing when the token already matches the need, so updateMonitors() can be called
    // after any change without installing a monitor twice.
    if (needed && !token)
        token = install();
    else if (!needed && token)
        m_hidEvents.removeMonitor(*std::exchange(token, std::nullopt));
}

} // namespace tuckbay
