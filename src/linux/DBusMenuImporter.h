#pragma once

#include "core/async/Clock.h"
#include "linux/DBusMenuLayout.h"
#include "linux/ProblemNotes.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <functional>
#include <memory>

namespace tuckbay::xdg {

// Shows a peer's com.canonical.dbusmenu menu as a real QMenu and tells the peer what the user chose.
//
//     DBusMenuImporter importer(bus, item.service, item.menuPath, clock);
//     if (co_await importer.load())
//         importer.menu()->popup(where);
//     // else importer.problems() says why; the menu stays as it was
//
// Each entry is a QAction named "dbusMenuEntry-<id>" whose data() is the entry's id, its text the label
// with its mnemonic; a submenu is a QMenu named "dbusMenu-<id>", the whole menu "dbusMenu". Choosing an
// entry sends Event(id, "clicked"); opening a submenu sends AboutToShow(id). While the importer lives it
// follows the peer's LayoutUpdated and ItemsPropertiesUpdated, updating the menu in place, even while it is
// open: an action that goes away is deleted later, never while Qt may still be delivering it. Every call to
// the peer gives up on the clock, and none blocks.
class DBusMenuImporter final : public QObject {
    Q_OBJECT

public:
    DBusMenuImporter(
        QDBusConnection bus, QString service, QString path, Clock& clock, QObject* parent = nullptr);
    ~DBusMenuImporter() override;

    // Tells the peer the menu is about to show (whether that works or not), reads its layout and shows
    // it. False, with a problem, when the peer does not answer in time, is gone, or answers no layout;
    // the menu then stays as it was.
    QCoro::Task<bool> load();

    QMenu* menu() const { return m_menu.get(); }
    // What the peer did wrong, newest last, for the diagnostic report.
    const QStringList& problems() const { return m_problems.lines(); }

private slots:
    void onLayoutUpdated(const QDBusMessage& signal);
    void onItemsPropertiesUpdated(const QDBusMessage& signal);

private:
    QDBusMessage methodCall(const QString& member, const QVariantList& arguments) const;
    // Calls the peer in a task of its own; `answered` gets the reply if the importer still lives then.
    void callInBackground(
        QDBusMessage call, std::function<void(DBusMenuImporter&, const QDBusMessage&)> answered);
    void sendAboutToShow(int id);
    void sendClicked(int id);

    // Reads the layout again; the newest reading is shown, whatever order the replies come in.
    QCoro::Task<bool> fetchLayout();
    // Reads the layout again soon: one reading at a time, and one more for all that the peer announced
    // meanwhile.
    void refreshSoon();

    void showLayout();
    void fillMenu(QMenu& menu, const DBusMenuEntry& parent, QSet<int>& shown);
    QAction& actionFor(const DBusMenuEntry& entry);
    QMenu& submenuOf(QAction& action, int id);
    void groupRadios(QMenu& menu, const DBusMenuEntry& parent);
    static void retire(QAction& action);

    QDBusConnection m_bus;
    QString m_service;
    QString m_path;
    Clock& m_clock;
    std::unique_ptr<QMenu> m_menu;
    DBusMenuLayout m_layout;
    QHash<int, QAction*> m_actions;
    ProblemNotes m_problems;
    quint64 m_fetchesStarted = 0;
    quint64 m_fetchShown = 0;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};

} // namespace tuckbay::xdg
