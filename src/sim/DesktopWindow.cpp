/*
 * Paints the wallpaper below the menu bar and turns mouse presses and releases on it into HID
 * events for the simulated desktop. The window takes its place once, from the first display of the
 * scenario, so there has to be at least one.
 */
#include "sim/DesktopWindow.h"

#include "sim/HIDMouseEvent.h"
#include "sim/SimHIDEvents.h"
#include "sim/SimulatedDesktop.h"
#include "sim/Wallpaper.h"

#include <QMouseEvent>
#include <QPainter>

namespace tuckbay::sim {

DesktopWindow::DesktopWindow(SimulatedDesktop& desktop, SimHIDEvents& hidEvents, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus)
    , m_hidEvents(hidEvents)
{
    setObjectName(QStringLiteral("desktop"));
    setWindowTitle(tr("Simulated desktop"));
    const DisplaySpec& display = desktop.scenario().displays.front();
    const double menuBarHeight = desktop.picture().geometry.menuBarHeight;
    // For a display 900 high and a bar of 24, the window starts at 24 and is 876 high;
    // paintEvent() adds y() back to get the full 900.
    setGeometry(QRectF(0, menuBarHeight, display.width, display.height - menuBarHeight).toRect());
}

void DesktopWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture spans the whole display; the menu bar hides its top.
    Wallpaper::paint(
        painter, QRectF(QPointF(0, -y()), QSizeF(width(), height() + y())), appearanceOf(palette()));
}

void DesktopWindow::post(const QMouseEvent& event)
{
    m_hidEvents.post(hidMouseEvent(event, event.globalPosition()));
}

void DesktopWindow::mousePressEvent(QMouseEvent* event)
{
    post(*event);
}

void DesktopWindow::mouseReleaseEvent(QMouseEvent* event)
{
    post(*event);
}

} // namespace tuckbay::sim
