#include "sim/MenuBarWindow.h"

#include "sim/ApplicationMenu.h"
#include "sim/HIDMouseEvent.h"
#include "sim/MenuBarRenderer.h"
#include "sim/SimHIDEvents.h"
#include "sim/SimulatedDesktop.h"

#include <QMouseEvent>
#include <QPainter>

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
    setMouseTracking(false);
    connect(&desktop, &SimulatedDesktop::menuBarChanged, this, qOverload<>(&QWidget::update));
    connect(&desktop, &SimulatedDesktop::menuOpened, this, &MenuBarWindow::showMenu);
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
}

void MenuBarWindow::mouseReleaseEvent(QMouseEvent* event)
{
    post(*event);
}

void MenuBarWindow::showMenu(const QString& id, const QString& via)
{
    const MenuBarPicture picture = m_desktop.picture();
    const auto item = std::ranges::find(picture.items, id, &MenuBarPicture::Item::id);
    if (item == picture.items.end())
        return;
    if (m_menu)
        m_menu->close();
    const QRect frame(
        mapToGlobal((item->frame.topLeft() * scale()).toPoint()), (item->frame.size() * scale()).toSize());
    m_menu = new ApplicationMenu(id, via, frame, this);
    m_menu->show();
}

} // namespace tuckbay::sim
