#pragma once

#include "app/HotkeyBindings.h"

#include <QWidget>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tuckbay {
class AppCoordinator;
} // namespace tuckbay

namespace tuckbay::ui {

class HotkeyRecorder;

// The Shortcuts page: the shelf's own shortcut, each shelf's and each item's, each with a recorder. A
// combination something else holds is refused with its holder's name, and a shortcut the system would not
// take says so instead of looking as if it worked. Shows again whenever the layout's shortcuts or their
// registrations change.
class ShortcutsSettingsView final : public QWidget {
    Q_OBJECT

public:
    explicit ShortcutsSettingsView(AppCoordinator& coordinator, QWidget* parent = nullptr);

private:
    // What one row shows, so that a change elsewhere in the layout rebuilds nothing.
    struct Row {
        HotkeyBindings::Owner owner;
        QString name;
        std::optional<KeyCombination> combination;
        bool registered = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    std::vector<Row> rows() const;
    void showRows();
    QWidget* makeGroup(const QString& objectName, const QString& title, const std::vector<Row>& rows,
        const QString& emptyText);
    QWidget* makeRow(const Row& row);
    void record(HotkeyRecorder* recorder, const Row& row, const std::optional<KeyCombination>& combination);
    QString problemOf(const Row& row) const;

    AppCoordinator& m_coordinator;
    HotkeyBindings& m_bindings;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    std::vector<Row> m_shown;
};

} // namespace tuckbay::ui
