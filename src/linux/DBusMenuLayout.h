#pragma once

#include "linux/DBusMenuEntry.h"
#include "linux/ProblemNotes.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QHash>
#include <optional>

namespace tuckbay::xdg {

// A com.canonical.dbusmenu menu as its peer last described it: the tree GetLayout answers, kept up to date
// by ItemsPropertiesUpdated. Widget-free; DBusMenuImporter shows it as a QMenu.
//
// A peer is outside input, so the tree is bounded as it is read: entries deeper than `deepest` levels below
// the root and any beyond the first `mostEntries` are left out, an id seen before (a cyclic or lying tree)
// keeps its first entry, and a property of the wrong type keeps its default. Each fallback leaves a line in
// the problems given to the call.
class DBusMenuLayout final {
    Q_DECLARE_TR_FUNCTIONS(DBusMenuLayout)

public:
    static constexpr int deepest = 8;
    static constexpr qsizetype mostEntries = 1000;

    // An empty menu.
    DBusMenuLayout() = default;

    // Reads GetLayout's reply, `u(ia{sv}av)`. Nothing when the reply is an error or no layout at all.
    static std::optional<DBusMenuLayout> read(const QDBusMessage& reply, ProblemNotes& problems);

    const DBusMenuEntry& root() const { return m_entries.find(m_rootId).value(); }
    // Nothing for an id that is not in the tree.
    const DBusMenuEntry* entry(int id) const;

    // Applies ItemsPropertiesUpdated's `a(ia{sv})` of changed and `a(ias)` of removed properties to the
    // entries in the tree; ids that are not in it are ignored. False, with a problem, when the signal's
    // arguments are not of those types.
    bool updateProperties(const QDBusMessage& signal, ProblemNotes& problems);

private:
    class Reader;

    int m_rootId = 0;
    // An empty menu until read.
    QHash<int, DBusMenuEntry> m_entries { { 0, DBusMenuEntry {} } };
};

} // namespace tuckbay::xdg
