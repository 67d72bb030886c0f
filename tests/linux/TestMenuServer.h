#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <optional>

namespace tuckbay::test {

// One entry of the menu a TestMenuServer serves, with what it holds.
struct MenuNode {
    int id = 0;
    QVariantMap properties;
    QList<MenuNode> children;
    // Children that are no entry at all, as a lying peer sends them.
    QVariantList strayChildren;
};

// A com.canonical.dbusmenu peer written with nothing but Qt D-Bus, so that it checks the importer against
// the protocol rather than against itself. It serves `layout` at `path` and keeps what it is told.
class TestMenuServer final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")

public:
    static inline const QString path = QStringLiteral("/MenuBar");

    struct Event {
        int id;
        QString name;
        QVariant data;
        uint timestamp;
    };

    explicit TestMenuServer(QDBusConnection bus);

    QString service() const { return m_bus.baseService(); }

    // Answers a GetLayout call with the layout as it is now.
    void answerLayout(const QDBusMessage& call);
    // Sends LayoutUpdated for the whole menu, under the next revision.
    void announceLayout();
    // Sends the signal `member` of the menu's interface with these arguments, whatever their types.
    void sendSignal(const QString& member, const QVariantList& arguments);
    // Sends ItemsPropertiesUpdated.
    void announceProperties(
        const QList<std::pair<int, QVariantMap>>& changed, const QList<std::pair<int, QStringList>>& removed);

    MenuNode layout;
    uint revision = 1;
    // GetLayout answers these arguments instead of the layout when set.
    std::optional<QVariantList> layoutAnswer;
    // GetLayout answers this error message instead when set.
    std::optional<QString> layoutError;
    // GetLayout keeps its calls in `heldCalls` when false, for answerLayout() or never.
    bool answersLayout = true;
    QList<QDBusMessage> heldCalls;
    // What AboutToShow answers: whether the menu needs reading again.
    bool needsUpdate = false;

    int layoutCalls = 0;
    QList<int> aboutToShowCalls;
    QList<Event> events;

public slots:
    void GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames);
    bool AboutToShow(int id);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);

private:
    QDBusConnection m_bus;
};

// A node with these properties, holding `children`.
MenuNode menuNode(int id, QVariantMap properties, QList<MenuNode> children = {});

} // namespace tuckbay::test
