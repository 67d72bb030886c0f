/*
 * Turns a menu layout reply into a flat hash of entries keyed by id, where each entry lists the
 * ids of its children, and later changes the entries' properties in place. read() hands the
 * reply's structure to a Reader, whose readEntry and readChildren call each other down the tree
 * and fill the new layout's hash. Both this path and updateProperties take property maps through
 * readProperties, so a refused value is noted the same way. Signatures are checked before an
 * argument is taken apart, because the reading code relies on them.
 */
#include "linux/DBusMenuLayout.h"

#include "core/common/BoundedText.h"

#include <QDBusArgument>
#include <QDBusVariant>

namespace tuckbay::xdg {
namespace {

    const QString entrySignature = QStringLiteral("(ia{sv}av)");

    // Reads an `a{sv}` of properties into `entry`.
    void readProperties(const QDBusArgument& argument, DBusMenuEntry& entry, ProblemNotes& problems)
    {
        argument.beginMap();
        while (!argument.atEnd()) {
            QString name;
            QDBusVariant value;
            argument.beginMapEntry();
            argument >> name >> value;
            argument.endMapEntry();
            // A refused property costs only a note; the rest of the map is still read.
            if (const auto problem = entry.setProperty(name, value.variant()))
                problems.note(*problem);
        }
        argument.endMap();
    }

} // namespace

// Walks the recursive `(ia{sv}av)` depth first, within the bounds.
class DBusMenuLayout::Reader final {
public:
    Reader(QHash<int, DBusMenuEntry>& entries, ProblemNotes& problems)
        : m_entries(entries)
        , m_problems(problems)
    {
    }

    // Reads the entry in `argument`, `depth` levels below the root, and what it holds; answers its id, or
    // nothing when it was left out.
    std::optional<int> readEntry(const QDBusArgument& argument, int depth)
    {
        argument.beginStructure();
        int id = 0;
        argument >> id;
        // Tested before the properties and children are read, so a repeated id brings in nothing
        // of its subtree.
        if (m_entries.contains(id)) {
            m_problems.note(
                DBusMenuLayout::tr("entry %1 appears more than once; only its first place is kept").arg(id));
            argument.endStructure();
            return std::nullopt;
        }
        DBusMenuEntry entry;
        entry.id = id;
        readProperties(argument, entry, m_problems);
        // Inserted before the children are read, so that a descendant repeating this id is refused
        // and readChildren has an entry to append to.
        m_entries.insert(id, std::move(entry));
        readChildren(argument, id, depth);
        argument.endStructure();
        return id;
    }

private:
    void readChildren(const QDBusArgument& argument, int parentId, int depth)
    {
        argument.beginArray();
        while (!argument.atEnd()) {
            // Tested inside the loop, so an entry at the deepest level without children causes no
            // note. The root has depth 0: an entry at depth 8 is kept, its children are not.
            if (depth == deepest) {
                m_problems.note(
                    DBusMenuLayout::tr("the menu is more than %1 levels deep; deeper entries are left out")
                        .arg(deepest));
                break;
            }
            // The root is not counted.
            if (m_entries.size() > mostEntries) {
                // The root is in the hash too, so with a limit of 1000 reading stops at a size of
                // 1001. The break leaves only this array; an outer level meets the same test at
                // its next child.
                m_problems.note(DBusMenuLayout::tr("the menu has more than %1 entries; the rest are left out")
                                    .arg(mostEntries));
                break;
            }
            QDBusVariant child;
            argument >> child;
            const QVariant value = child.variant();
            const auto childArgument = value.value<QDBusArgument>();
            // A plain value, such as a string, holds no QDBusArgument, and a structure of another
            // type has another signature. readEntry could read neither, so this child alone is
            // skipped.
            if (value.metaType() != QMetaType::fromType<QDBusArgument>()
                || childArgument.currentSignature() != entrySignature) {
                m_problems.note(DBusMenuLayout::tr("entry %1 has a child that is no entry; it is left out")
                                    .arg(parentId));
                continue;
            }
            // The parent is looked up again after the recursion: inserting descendants can rehash
            // m_entries, and a reference taken earlier would dangle.
            if (const auto childId = readEntry(childArgument, depth + 1))
                m_entries[parentId].children.append(*childId);
        }
        argument.endArray();
    }

    QHash<int, DBusMenuEntry>& m_entries;
    ProblemNotes& m_problems;
};

std::optional<DBusMenuLayout> DBusMenuLayout::read(const QDBusMessage& reply, ProblemNotes& problems)
{
    if (reply.type() != QDBusMessage::ReplyMessage) {
        problems.note(DBusMenuLayout::tr("the menu's layout could not be read: %1")
                          .arg(boundedText(reply.errorMessage(), longestName)));
        return std::nullopt;
    }
    // Once this holds there are two arguments and the second is an entry structure, which at(1)
    // and the Reader depend on.
    if (reply.signature() != QStringLiteral("u") + entrySignature) {
        problems.note(DBusMenuLayout::tr("the menu's layout is of type \"%1\", not \"u%2\"")
                          .arg(reply.signature(), entrySignature));
        return std::nullopt;
    }
    DBusMenuLayout layout;
    // A default layout already holds entry 0. Left in, it would make a root with id 0 count as a
    // repeat, and readEntry would answer nothing for the dereference below; with an empty hash the
    // root is always accepted.
    layout.m_entries.clear();
    Reader reader(layout.m_entries, problems);
    layout.m_rootId = *reader.readEntry(reply.arguments().at(1).value<QDBusArgument>(), 0);
    return layout;
}

const DBusMenuEntry* DBusMenuLayout::entry(int id) const
{
    // The pointer leads into m_entries, so it must not be kept past a change to the hash or the
    // end of this layout.
    const auto found = m_entries.constFind(id);
    return found == m_entries.cend() ? nullptr : &found.value();
}

bool DBusMenuLayout::updateProperties(const QDBusMessage& signal, ProblemNotes& problems)
{
    if (signal.signature() != QStringLiteral("a(ia{sv})a(ias)")) {
        problems.note(
            DBusMenuLayout::tr("ItemsPropertiesUpdated of type \"%1\", not \"a(ia{sv})a(ias)\", is ignored")
                .arg(signal.signature()));
        return false;
    }
    const auto changed = signal.arguments().at(0).value<QDBusArgument>();
    changed.beginArray();
    while (!changed.atEnd()) {
        int id = 0;
        changed.beginStructure();
        changed >> id;
        if (const auto found = m_entries.find(id); found != m_entries.end()) {
            readProperties(changed, found.value(), problems);
        } else {
            QVariantMap ignored;
            changed >> ignored;
        }
        changed.endStructure();
    }
    changed.endArray();

    // Removals come after the changes, so a property named in both lists gets its removal last.
    const auto removed = signal.arguments().at(1).value<QDBusArgument>();
    removed.beginArray();
    while (!removed.atEnd()) {
        int id = 0;
        QStringList names;
        removed.beginStructure();
        removed >> id >> names;
        removed.endStructure();
        const auto found = m_entries.find(id);
        if (found == m_entries.end())
            continue;
        for (const QString& name : std::as_const(names))
            found->setProperty(name, QVariant());
    }
    removed.endArray();
    return true;
}

} // namespace tuckbay::xdg
