/*
 * Lays out a settings form as one widget whose rows and pages come from private make functions.
 * Each of the three lists pairs a control with a function that reads its present value, so a
 * refresh can walk the lists without knowing which setting a control stands for. The function that
 * writes a value is passed to the make function instead and has no place in the lists.
 */
#pragma once

#include "ui/settings/SettingsTab.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace tuckbay {
class AppCoordinator;
} // namespace tuckbay

namespace tuckbay::ui {

class HidingStrategyRow;
class PermissionCard;

// The settings form: General, Hiding, Shortcuts and Permissions pages under a segmented picker. It keeps no
// copy of what it shows: every control writes straight to the store, the permission manager or the
// coordinator, and shows again what they then say, following their signals.
class SettingsView final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsView(AppCoordinator& coordinator, QWidget* parent = nullptr);

    SettingsTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(SettingsTab tab);

signals:
    // Also when the user picks another segment.
    void selectedTabChanged();

private:
    // Holds only the reading side; the matching change callback is a parameter of makeToggle() and
    // isn't a field here.
    struct Toggle {
        QCheckBox* box;
        std::function<bool()> isOn;
    };
    // The choice is kept as an int index although makePicker() works on an enum type E, so pickers
    // over different enums fit in one list.
    struct Picker {
        QComboBox* box;
        std::function<int()> selectedIndex;
    };
    struct SecondsField {
        QDoubleSpinBox* box;
        std::function<double()> seconds;
    };

    void build();
    QWidget* makeTabPicker();
    QWidget* makePage(SettingsTab tab, int spacing, const QList<QWidget*>& content);
    QWidget* makeBehaviorGroup();
    QWidget* makeLabelsGroup();
    QWidget* makeUpdatesGroup();
    QWidget* makeStrategyGroup();
    QWidget* makeRevealGroup();
    QWidget* makeDiagnosticsGroup();
    QWidget* makeToggle(const QString& objectName, const QString& text, std::function<bool()> isOn,
        std::function<void(bool)> change);
    // Declared without a body, so an instantiation needs the definition in view at the place of
    // use.
    template <typename E>
    QWidget* makePicker(const QString& objectName, const QString& title, const QString& caption,
        std::function<E()> selected, std::function<void(E)> change);
    QWidget* makeSecondsRow(const QString& objectName, const QString& title, const QString& caption,
        std::function<double()> seconds, std::function<void(double)> change);
    QWidget* makeTitledRow(const QString& title, const QString& caption, QWidget* control);
    QLabel* makeCaption(const QString& text);
    QPushButton* makeButton(
        const QString& objectName, const QString& text, const std::function<void()>& action);

    void showSettings();
    void showEngineStatus();
    void showPermissions();
    void showDiagnostics();

    // Held by reference, so the coordinator must outlive this widget.
    AppCoordinator& m_coordinator;
    SettingsTab m_selectedTab = SettingsTab::general;

    // This and the other widget pointers below start out null, so code that follows them must run
    // after they have been set.
    QWidget* m_content = nullptr;
    QTabBar* m_tabPicker = nullptr;
    QStackedWidget* m_pages = nullptr;
    QList<Toggle> m_toggles;
    QList<Picker> m_pickers;
    QList<SecondsField> m_secondsFields;
    QList<HidingStrategyRow*> m_strategyRows;
    QLabel* m_engineStatus = nullptr;
    QLabel* m_hidingNote = nullptr;
    PermissionCard* m_accessibilityCard = nullptr;
    PermissionCard* m_screenRecordingCard = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPlainTextEdit* m_report = nullptr;
};

} // namespace tuckbay::ui
