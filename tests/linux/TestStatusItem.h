#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QRgb>
#include <QVariantMap>

namespace tuckbay::test {

// One picture of a status item, D-Bus (iiay).
struct ItemPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;

    // A picture of one colour, its bytes in network order as items send them.
    static ItemPixmap filled(int width, int height, QRgb colour);
};

// A ToolTip, D-Bus (sa(iiay)ss).
struct ItemToolTip {
    QString iconName;
    QList<ItemPixmap> pixmaps;
    QString title;
    QString text;
};

// A status item as an application publishes it, with nothing but Qt's D-Bus: it serves
// org.kde.StatusNotifierItem's properties from `properties` (whatever their types), counts the reads, can
// keep them unanswered, sends the change signals and registers with the watcher.
class TestStatusItem final : public QDBusVirtualObject {
public:
    explicit TestStatusItem(QDBusConnection connection, QString path = QStringLiteral("/StatusNotifierItem"));
    ~TestStatusItem() override;

    // Registers with the watcher under `argument`, by default the item's path; the pending reply says
    // whether the watcher took it.
    QDBusPendingCall registerWithWatcher(const QString& argument = {}) const;
    // Sends a change signal ("NewTitle", "NewIcon"...).
    void emitChange(const QString& signal) const;
    // Answers the reads kept while holdReads was on.
    void answerHeldReads();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    QVariantMap properties;
    bool holdReads = false;
    bool offersContextMenu = true;
    int reads = 0;
    // The verbs called, as "Activate 3 4".
    QStringList calls;

private:
    QDBusConnection m_connection;
    QString m_path;
    QList<QDBusMessage> m_heldReads;
};

} // namespace tuckbay::test

Q_DECLARE_METATYPE(tuckbay::test::ItemPixmap)
Q_DECLARE_METATYPE(tuckbay::test::ItemToolTip)
