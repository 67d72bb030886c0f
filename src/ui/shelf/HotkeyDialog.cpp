/*
 * Records one owner's shortcut in a small dialog. The recorder starts with the combination the
 * bindings hold, and whatever it records goes through record to the bindings at once, with no
 * separate step to confirm. A refusal puts the held combination back and shows the reason, and the
 * dialog stays open until it is closed.
 */
#include "ui/shelf/HotkeyDialog.h"

#include "ui/common/HotkeyRecorder.h"
#include "ui/common/Typography.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace tuckbay::ui {

HotkeyDialog::HotkeyDialog(HotkeyBindings& bindings, const GlobalHotkeyManager& manager,
    HotkeyBindings::Owner owner, QWidget* parent)
    : QDialog(parent)
    , m_bindings(bindings)
    , m_owner(std::move(owner))
    , m_recorder(new HotkeyRecorder(manager, this))
{
    setObjectName(QStringLiteral("hotkeyDialog"));
    setWindowTitle(tr("Set Hotkey"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 16);
    stack->setSpacing(12);
    const QString text = m_owner.kind == HotkeyBindings::Owner::Kind::item
        ? tr("Press the shortcut that opens the menu of “%1”.")
        : tr("Press the shortcut that opens the shelf showing only “%1”.");
    // The name goes in after translation, so each language can place it where its sentence needs
    // it.
    auto* prompt = new QLabel(text.arg(m_bindings.name(m_owner)), this);
    prompt->setObjectName(QStringLiteral("hotkeyPrompt"));
    prompt->setWordWrap(true);
    prompt->setFont(Typography::font(13));
    stack->addWidget(prompt);
    m_recorder->setObjectName(QStringLiteral("hotkeyRecorder"));
    m_recorder->setCombination(current());
    connect(m_recorder, &HotkeyRecorder::recorded, this, &HotkeyDialog::record);
    stack->addWidget(m_recorder);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeHotkeyButton"));
    // A Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    stack->addWidget(buttons);
    setMinimumWidth(360);
}

// Asks the bindings each time instead of remembering the combination, so that after a refusal it
// gives what is still held. An owner with no entry gives nullopt.
std::optional<KeyCombination> HotkeyDialog::current() const
{
    const std::map<HotkeyBindings::Owner, KeyCombination> shortcuts = m_bindings.shortcuts();
    const auto found = shortcuts.find(m_owner);
    if (found == shortcuts.end())
        return std::nullopt;
    return found->second;
}

void HotkeyDialog::record(const std::optional<KeyCombination>& combination)
{
    // The result is the text of a refusal; an empty one means the change was taken and the
    // recorder needs no correction.
    if (const std::optional<QString> refusal = m_bindings.assign(m_owner, combination)) {
        m_recorder->setCombination(current());
        m_recorder->showMessage(*refusal);
    }
}

} // namespace tuckbay::ui
