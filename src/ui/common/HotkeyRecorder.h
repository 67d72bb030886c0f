#pragma once

#include "core/models/KeyCombination.h"

#include <QWidget>
#include <optional>

class QKeyEvent;
class QLabel;

namespace tuckbay {
class GlobalHotkeyManager;
}

namespace tuckbay::ui {

// The combination a key press makes, with a Mac's virtual key code and hot key modifiers (Qt's Control
// as Command, Alt as Option, Meta as Control); none for a modifier alone or a key a shortcut cannot use.
std::optional<KeyCombination> keyCombinationOf(const QKeyEvent& event);

// A field that records a shortcut: a click or the focus starts recording, the next combination is
// taken, Escape gives up and Backspace clears. A combination without Command, Option or Control is
// refused with a short text. It shows the key caps as this desktop names them.
class HotkeyRecorder final : public QWidget {
    Q_OBJECT

public:
    explicit HotkeyRecorder(const GlobalHotkeyManager& manager, QWidget* parent = nullptr);

    const std::optional<KeyCombination>& combination() const { return m_combination; }
    void setCombination(const std::optional<KeyCombination>& combination);
    bool isRecording() const { return m_recording; }
    // A short text under the field (a refusal, a conflict); empty hides it.
    void showMessage(const QString& message);

signals:
    // A combination was taken, or cleared (none); the field already shows it.
    void recorded(const std::optional<KeyCombination>& combination);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setRecording(bool recording);
    void take(const std::optional<KeyCombination>& combination);
    void showState();
    QString requiredModifiers() const;

    const GlobalHotkeyManager& m_manager;
    QLabel* m_field;
    QLabel* m_message;
    std::optional<KeyCombination> m_combination;
    bool m_recording = false;
};

} // namespace tuckbay::ui
