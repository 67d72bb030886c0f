#include "sim/MenuBarWindow.h"

#include "sim/ApplicationMenu.h"
#include "sim/HIDMouseEvent.h"
#include "sim/MenuBarRenderer.h"
#include "sim/SimHIDEvents.h"
#include "sim/SimulatedDesktop.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace tuckbay::sim {

MenuBarWindow::MenuBarWindow(SimulatedDesktop& desktop, SimHIDEvents& hidEvents, QWidget* parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_hidEvents(hidEvents)
{
    const MenuBarGeometry& geometry = desktop.picture().geometry;
    setWindowTitle(tr("Simulated menu bar"));
    // Where a menu bar is, so that the simulated display's points are the screen's: Tuckbay's windows
    // then open under the items they belong to.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(qRound(geometry.displayWidth), qRound(geometry.menuBarHeight));
    move(0, 0);
    // Moves over the bar reach other applications' monitors as a Mac's do.
    setMouseTracking(true);
    connect(&desktop, &SimulatedDesktop::menuBarChanged, this, qOverload<>(&QWidget::update));
    connect(&desktop, &SimulatedDesktop::menuOpened, this, &MenuBarWindow::showMenu);
    connect(&desktop, &SimulatedDesktop::menuClosed, this, [this] {
        if (const QPointer<ApplicationMenu> menu = std::exchange(m_menu, nullptr))
            menu->close();
    });
}

double MenuBarWindow::scale() const
{
    return width() / m_desktop.picture().geometry.displayWidth;
}

void MenuBarWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.scale(scale(), scale());
    MenuBarRenderer::paint(painter, m_desktop.picture(), appearanceOf(palette()));
}

void MenuBarWindow::post(const QMouseEvent& event)
{
    m_hidEvents.post(hidMouseEvent(event, event.position() / scale()));
}

void MenuBarWindow::mousePressEvent(QMouseEvent* event)
{
    post(*event);
}

void MenuBarWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        post(*event);
    else if (event->buttons() == Qt::NoButton)
        m_hidEvents.movePointer(event->position() / scale());
}

void MenuBarWindow::mouseReleaseEvent(QMouseEvent* event)
{
    post(*event);
}

void MenuBarWindow::wheelEvent(QWheelEvent* event)
{
    // One step of a wheel is 120 eighths of a degree, and scrolls a line.
    m_hidEvents.scroll(event->position() / scale(), event->angleDelta().y() / 120.0);
}

// The move that took the pointer off the bar, so that monitors learn it is gone.
void MenuBarWindow::leaveEvent(QEvent*)
{
    m_hidEvents.movePointer(QPointF(mapFromGlobal(QCursor::pos())) / scale());
}

void MenuBarWindow::showMenu(const QString& id, const QString& via)
{
    const MenuBarPicture picture = m_desktop.picture();
    const auto item = std::ranges::find(picture.items, id, &MenuBarPicture::Item::id);
    if (item == picture.items.end())
        return;
    // The desktop knows the new one is open: the old one closes without saying so.
    if (const QPointer<ApplicationMenu> previous = std::exchange(m_menu, nullptr))
        previous->close();
    const QRect frame(
        mapToGlobal((item->frame.topLeft() * scale()).toPoint()), (item->frame.size() * scale()).toSize());
    auto* menu = new ApplicationMenu(id, via, frame, this);
    m_menu = menu;
    // Closed by the person (an entry, Escape, a click): the desktop learns it is no longer open.
    connect(menu, &ApplicationMenu::closed, this, [this, menu] {
        if (m_menu == menu) {
            m_menu = nullptr;
            m_desktop.closeMenu();
        }
    });
    menu->show();
}

} // namespace tuckbay::sim
