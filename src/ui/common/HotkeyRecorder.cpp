/*
 * Records a shortcut from key presses in a focusable widget made of a field and a message line.
 * Focus or a click switches recording on, and key presses then end it, clear the shortcut, are
 * refused with a message, or go through take(), which stores the result and emits recorded(). The
 * stored combination and the recording flag are the whole state, and showState() redraws the field
 * from both, so it has to run after either changes.
 */
#include "ui/common/HotkeyRecorder.h"

#include "app/GlobalHotkeyManager.h"
#include "core/platform/MacKeyCodes.h"
#include "ui/common/Style.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tuckbay::ui {

using namespace style;

namespace {

    // Shift is left out on purpose: Shift+A alone is refused, while Command+Shift+A passes because
    // one bit of the mask is enough.
    constexpr quint32 requiredModifierMask = cmdKeyModifier | optionKeyModifier | controlKeyModifier;

} // namespace

std::optional<KeyCombination> keyCombinationOf(const QKeyEvent& event)
{
    // Qt tells a key pressed with the keypad by a modifier of its own, which no hot key has.
    return MacKeyCodes::fromQt(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
}

HotkeyRecorder::HotkeyRecorder(const GlobalHotkeyManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_field(new QLabel(this))
    , m_message(new QLabel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_field->setObjectName(QStringLiteral("hotkeyField"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMinimumWidth(120);
    m_message->setObjectName(QStringLiteral("hotkeyMessage"));
    m_message->setFont(Typography::font(11));
    m_message->setWordWrap(true);
    m_message->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_field);
    column->addWidget(m_message);
    showState();
}

// Emits nothing, so a slot of recorded() can call it without a loop. Recording and the message
// stay as they are.
void HotkeyRecorder::setCombination(const std::optional<KeyCombination>& combination)
{
    m_combination = combination;
    showState();
}

void HotkeyRecorder::showMessage(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void HotkeyRecorder::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // Gaining focus already starts recording, and this call then does nothing. It matters when the
    // field kept the focus after a shortcut was taken, because no focus event comes then.
    setRecording(true);
}

// Focused but not recording, as after a shortcut was taken, the field reacts only to Space and
// Return and leaves other keys to QWidget. While recording it handles each press itself, in the
// order bare Escape, bare Backspace or Delete, lone modifiers, then a real combination.
void HotkeyRecorder::keyPressEvent(QKeyEvent* event)
{
    if (!m_recording) {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
            setRecording(true);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    // The keypad flag is dropped so that Delete on the keypad also counts as pressed without
    // modifiers.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    // Only a bare Escape gives up, and the earlier combination stays, with no signal. With a
    // modifier held, Escape goes on to be tried as a shortcut.
    if (held == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        showMessage({});
        setRecording(false);
        return;
    }
    if (held == Qt::NoModifier && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        take(std::nullopt);
        return;
    }
    // A modifier alone is part of a combination still being pressed.
    if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Alt || event->key() == Qt::Key_Shift
        || event->key() == Qt::Key_Meta) {
        return;
    }
    // Both refusals below leave recording on, so the next press is another try.
    const std::optional<KeyCombination> combination = keyCombinationOf(*event);
    if (!combination)
        showMessage(tr("This key can't be part of a shortcut."));
    else if (!(combination->modifiers & requiredModifierMask))
        showMessage(tr("A shortcut needs %1.").arg(requiredModifiers()));
    else
        take(combination);
}

void HotkeyRecorder::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    setRecording(true);
}

void HotkeyRecorder::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Leaving the field ends recording without a signal and brings the stored combination back
    // into view.
    setRecording(false);
}

void HotkeyRecorder::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showState();
}

void HotkeyRecorder::setRecording(bool recording)
{
    if (m_recording == recording)
        return;
    m_recording = recording;
    showState();
}

// Stores the result, or none when cleared. The signal comes last, after the old message is gone
// and the field is redrawn, so that a slot can show a conflict message or set another combination
// without it being overwritten here.
void HotkeyRecorder::take(const std::optional<KeyCombination>& combination)
{
    showMessage({});
    m_combination = combination;
    m_recording = false;
    showState();
    emit recorded(combination);
}

void HotkeyRecorder::showState()
{
    // Colours are read afresh on each call because the style sheets below hold them as fixed text;
    // changeEvent() relies on this.
    const SystemColors colors = SystemColors::of(*this);
    const QStringList caps = m_combination ? m_manager.keyCaps(*m_combination) : QStringList();
    if (m_recording)
        m_field->setText(tr("Type shortcut…"));
    else
        m_field->setText(caps.isEmpty() ? tr("Record Shortcut") : caps.join(u' '));
    m_field->setFont(
        caps.isEmpty() || m_recording ? Typography::font(12) : Typography::monospaced(12, QFont::Medium));
    const QColor text = m_recording || caps.isEmpty() ? colors.secondaryLabel() : colors.label();
    const QColor border = m_recording ? colors.accent() : withAlpha(colors.label(), 0.18);
    m_field->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 6px;"
                                          " padding: 4px 10px; background: %3; }")
                               .arg(css(text), css(border), css(withAlpha(colors.label(), 0.06))));
    m_message->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(css(colors.red())));
    // The accessible name gives the stored combination even while the field shows the recording
    // prompt.
    setAccessibleName(caps.isEmpty() ? tr("No shortcut") : caps.join(u' '));
}

QString HotkeyRecorder::requiredModifiers() const
{
    // The modifiers by this desktop's names for them ("⌘", or "Ctrl" where Command is Control).
    QStringList names;
    // Each modifier is paired with the M key and only the first cap is kept, so this relies on
    // keyCaps() returning the modifier's cap ahead of the key's.
    for (const quint32 modifier : { cmdKeyModifier, optionKeyModifier, controlKeyModifier })
        names << m_manager.keyCaps({ keyCodeM, modifier }).constFirst();
    return tr("%1, %2 or %3").arg(names[0], names[1], names[2]);
}

} // namespace tuckbay::ui
