#pragma once

#include "app/GlobalHotkeyManager.h"
#include "core/models/KeyCombination.h"

#include <QObject>
#include <functional>
#include <map>
#include <optional>

namespace tuckbay {

class ShelfStore;

// Keeps the system-wide shortcuts in step with the layout while started: the shelf's own (in the
// settings), each shelf's (opens the shelf filtered to it) and each item's (opens its menu, offline items
// too). A change registers again only the shortcuts it changed. Main thread only.
class HotkeyBindings final : public QObject {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> openShelf; // opens the shelf when closed, closes it when open
        std::function<void(const QString& shelfID)> openShelfFiltered;
        std::function<void(const QString& rawID)> openItemMenu;
    };

    // What a shortcut opens: the shelf itself (no identifier), one shelf, or one item's menu.
    struct Owner {
        enum class Kind { shelfToggle, shelf, item };
        Kind kind = Kind::shelfToggle;
        QString id;

        static Owner shelfToggle() { return {}; }
        static Owner shelf(const QString& shelfID) { return { Kind::shelf, shelfID }; }
        static Owner item(const QString& rawID) { return { Kind::item, rawID }; }

        friend bool operator==(const Owner&, const Owner&) = default;
        friend bool operator<(const Owner& a, const Owner& b)
        {
            return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
        }
    };

    HotkeyBindings(
        ShelfStore& store, GlobalHotkeyManager& manager, Actions actions, QObject* parent = nullptr);
    // Lets go of what it registered, so that no press calls it once it is gone.
    ~HotkeyBindings() override;

    // Registers every shortcut and follows the layout until stopped; stopping lets go of them all and is
    // harmless a second time.
    void start();
    void stop();

    // Every shortcut the layout gives, registered or not.
    std::map<Owner, KeyCombination> shortcuts() const;
    // What the owner is called where its shortcut is listed or named in a conflict.
    QString name(const Owner& owner) const;
    // What else holds the combination, by name: "Open Tuckbay", an item's display name, a shelf's name,
    // or another application's (where the system can tell); none when the owner may take it.
    std::optional<QString> conflict(const KeyCombination& combination, const Owner& owner) const;
    // Gives the owner the combination, or takes its shortcut away with none; answers why it was refused (the
    // shelf always keeps one, and a combination something else holds stays with it), or none when done.
    std::optional<QString> assign(const Owner& owner, const std::optional<KeyCombination>& combination);
    // Whether the system took the owner's shortcut: false for one it refused, and for none.
    bool isRegistered(const Owner& owner) const;
    // Why the shelf's shortcut does nothing; empty while it works or while stopped.
    const QString& shelfHotkeyProblem() const { return m_shelfHotkeyProblem; }

signals:
    void shelfHotkeyProblemChanged();
    // A shortcut was registered or let go of.
    void registrationsChanged();

private:
    struct Binding {
        KeyCombination combination;
        GlobalHotkeyManager::Handle handle = 0;
    };

    void follow();
    void registerShortcut(const Owner& owner, const KeyCombination& combination);
    void setShelfHotkeyProblem(const QString& problem);
    QString problemOf(const KeyCombination& combination) const;

    ShelfStore& m_store;
    GlobalHotkeyManager& m_manager;
    const Actions m_actions;
    bool m_started = false;
    std::map<Owner, Binding> m_bindings;
    QString m_shelfHotkeyProblem;
};

} // namespace tuckbay
