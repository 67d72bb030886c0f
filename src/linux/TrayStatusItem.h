#pragma once

#include "core/async/Clock.h"
#include "core/platform/Screens.h"
#include "core/platform/StatusBar.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>

namespace tuckbay::xdg {

// One ARGB32 picture of an icon as the status item protocol sends it: big-endian pixels.
struct IconPixmapData {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};
using IconPixmapList = QList<IconPixmapData>;

// Tuckbay's own status item on a Linux desktop: published on the session bus as a StatusNotifierItem and
// registered with the watcher (again whenever a watcher appears), so that the desktop's panel shows it
// and Tuckbay's own host finds it. The panel tells where it was clicked; that point stands for the
// button's place. Exported slots and properties are the protocol's, hence their names.
class TrayStatusItem final : public QObject, public StatusItem {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ emptyName)
    Q_PROPERTY(IconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyName)
    Q_PROPERTY(QString AttentionIconName READ emptyName)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    // `screens` turns the panel's click points into the window system's frames.
    TrayStatusItem(QDBusConnection bus, Screens& screens, Clock& clock);
    ~TrayStatusItem() override;

    // The bus name the item of process `pid` is registered under.
    static QString serviceName(qint64 pid);

    void setAutosaveName(const QString&) override { }
    void setVisible(bool visible) override;
    double length() const override { return m_length; }
    void setLength(double length) override { m_length = length; }
    void setTitle(const QString& title) override;
    void setFont(const QFont&) override { }
    void setImage(const QImage& image) override;
    void setToolTip(const QString& toolTip) override;
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    void setHighlighted(bool) override { }
    void setAction(std::function<void(const StatusItemClick&)> action) override
    {
        m_action = std::move(action);
    }
    std::optional<QRectF> buttonScreenFrame() const override;
    std::optional<Screen> buttonScreen() const override;

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("tuckbay"); }
    QString title() const { return m_title; }
    QString status() const { return m_visible ? QStringLiteral("Active") : QStringLiteral("Passive"); }
    int windowId() const { return 0; }
    QString emptyName() const { return {}; }
    IconPixmapList iconPixmap() const { return m_pixmaps; }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(QStringLiteral("/NO_DBUSMENU")); }

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int, const QString&) { }

signals:
    void NewTitle();
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    void registerWithWatcher();
    void click(QPoint point, MouseButton button);

    QDBusConnection m_bus;
    Screens& m_screens;
    Clock& m_clock;
    QString m_serviceName;
    QString m_title;
    bool m_visible = true;
    bool m_enabled = true;
    double m_length = 0;
    IconPixmapList m_pixmaps;
    std::function<void(const StatusItemClick&)> m_action;
    std::optional<QPoint> m_lastClick;
};

QDBusArgument& operator<<(QDBusArgument& argument, const IconPixmapData& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, IconPixmapData& pixmap);

} // namespace tuckbay::xdg

Q_DECLARE_METATYPE(tuckbay::xdg::IconPixmapData)
