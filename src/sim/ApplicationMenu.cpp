/*
 * Shows another application's menu under its status item and takes it away again. The constructor
 * fills the column, places the window and then filters the events of the whole application,
 * because an ordinary window, unlike a popup, is not told of clicks outside it. An entry, Escape
 * or an outside click closes the menu, and closeEvent() then emits closed(). A press on the menu's
 * own item works in two halves: it hides the menu, and the release closes it.
 */
#include "sim/ApplicationMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tuckbay::sim {

namespace {
    // Entries read as a menu's: left-aligned, highlighted under the pointer.
    const QString entryStyle = QStringLiteral(
        "QPushButton { text-align: left; padding: 3px 16px; border: none; border-radius: 4px; }"
        "QPushButton:hover { background: palette(highlight); color: palette(highlighted-text); }");
}

ApplicationMenu::ApplicationMenu(const QString& id, const QString& via, const QRect& item, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_item(item)
{
    setObjectName(QStringLiteral("applicationMenu"));
    setWindowTitle(tr("Menu of %1").arg(id));
    // The menu deletes itself when closed, so it has to be created with new, and its pointer is
    // not to be used after closed().
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    // The layout has to exist before the first addEntry(), which adds to layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    addEntry(id, false);
    addEntry(tr("Opened by %1").arg(via), false);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    column->addWidget(separator);
    addEntry(tr("Close"), true);
    placeUnderItem();
    qApp->installEventFilter(this);
}

// As a menu opens: under its item, moved left where the screen would cut it off.
void ApplicationMenu::placeUnderItem()
{
    adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(m_item.center());
    // Without a screen the room is as wide as the menu and starts at the item, so the menu keeps
    // the item's left edge.
    const QRect room = screen ? screen->geometry() : QRect(m_item.bottomLeft(), size());
    // right() is the last pixel inside, hence the + 1. On a screen 1440 wide, a menu of 200 for an
    // item at 1400 moves to 1240. The outer max keeps the left edge on the screen when the menu is
    // wider than it.
    move(std::max(room.left(), std::min(m_item.left(), room.right() + 1 - width())), m_item.bottom() + 1);
}

void ApplicationMenu::addEntry(const QString& text, bool enabled)
{
    auto* entry = new QPushButton(text, this);
    entry->setFlat(true);
    entry->setEnabled(enabled);
    entry->setStyleSheet(entryStyle);
    // A disabled button does not emit clicked, so the heading entries do not close the menu.
    connect(entry, &QPushButton::clicked, this, &QWidget::close);
    layout()->addWidget(entry);
}

void ApplicationMenu::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The application whose menu opens becomes the active one and has the keyboard.
    raise();
    activateWindow();
}

void ApplicationMenu::closeEvent(QCloseEvent* event)
{
    QFrame::closeEvent(event);
    emit closed();
}

bool ApplicationMenu::isElsewhere(QObject* watched) const
{
    // The filter also sees events of objects that are not widgets, such as native windows; those
    // do not count.
    return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() != this;
}

bool ApplicationMenu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (isVisible() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (isVisible() && isElsewhere(watched)) {
            if (!m_item.contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
                // The event is passed on, so the click that dismisses the menu also reaches what
                // it hit.
                close();
                break;
            }
            // Hidden, not closed: closing would delete this object, and the filter is still needed
            // to swallow the release. If the item got this click, it could open its menu again.
            hide();
            m_closingWithRelease = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_closingWithRelease && isElsewhere(watched)) {
            close();
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace tuckbay::sim
