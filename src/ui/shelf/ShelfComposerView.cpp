/*
 * Takes a new shelf's name and accent and animates the form open and shut. Input goes to the model
 * at once, and stateChanged leads back to showState, which starts a transition when the model's
 * adding state differs from m_isOpen. A transition runs a value between 0 and 1 that caps the
 * widget's height. When it ends, the cap is lifted and a closed form is hidden.
 */
#include "ui/shelf/ShelfComposerView.h"

#include "core/models/RawValueEnum.h"
#include "ui/common/AccentSwatch.h"
#include "ui/common/Buttons.h"
#include "ui/common/Style.h"
#include "ui/common/Typography.h"
#include "ui/shelf/PanelParts.h"
#include "ui/shelf/ShelfPanelModel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

namespace tuckbay::ui {

using namespace style;
using namespace panel;

namespace {

    constexpr int transitionMilliseconds = 160;

} // namespace

ShelfComposerView::ShelfComposerView(ShelfPanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("newShelfComposerBox"));
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    m_band = bandBelowDivider(this, QStringLiteral("newShelfComposer"), withAlpha(primary, 0.04));
    auto* column = new QVBoxLayout(m_band);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    m_nameField = textField(tr("Shelf name (e.g., Dev Tools)"), primary, m_band);
    m_nameField->setObjectName(QStringLiteral("newShelfNameField"));
    // Filled in before textChanged is connected, so that the starting text is not sent back to the
    // model as an edit.
    m_nameField->setText(m_model.newShelfName());
    connect(m_nameField, &QLineEdit::textChanged, &m_model, &ShelfPanelModel::setNewShelfName);
    connect(m_nameField, &QLineEdit::returnPressed, &m_model, &ShelfPanelModel::createShelf);
    nameRow->addWidget(m_nameField, 1);
    m_addButton
        = prominentButton(tr("Add"), Typography::font(11.5, QFont::Medium), ControlSize::small, m_band);
    m_addButton->setObjectName(QStringLiteral("addShelfButton"));
    connect(m_addButton, &QPushButton::clicked, &m_model, &ShelfPanelModel::createShelf);
    nameRow->addWidget(m_addButton);
    QPushButton* cancel = plainTextButton(tr("Cancel"), secondary, m_band);
    cancel->setObjectName(QStringLiteral("cancelShelfButton"));
    // Cancel only tells the model; the form closes when the change of state comes back to
    // showState.
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.setAddingShelf(false); });
    nameRow->addWidget(cancel);
    column->addLayout(nameRow);
    column->addWidget(makeAccentRow());

    m_motion = new QVariantAnimation(this);
    m_motion->setObjectName(QStringLiteral("composerMotion"));
    m_motion->setDuration(transitionMilliseconds);
    m_motion->setEasingCurve(QEasingCurve::OutCubic);
    // The value is the share of the full height on show: with a size hint of 80, a value of 0.5
    // caps the height at 40. The hint is read at each step, so the motion follows a layout that
    // changes meanwhile.
    connect(m_motion, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& open) { setMaximumHeight(int(open.toDouble() * sizeHint().height())); });
    // Closing hides the widget only here, once it has shrunk. The cap is lifted after opening as
    // well, so that the open form is free to grow. Stopping the animation before its end does not
    // emit finished, so a transition turned back midway does not pass through here.
    connect(m_motion, &QVariantAnimation::finished, this, [this] {
        setVisible(m_isOpen);
        setMaximumHeight(QWIDGETSIZE_MAX);
    });

    // Taken from the model before the first showState, which then finds no difference and starts
    // no transition: the form simply begins open or closed.
    m_isOpen = m_model.isAddingShelf();
    setVisible(m_isOpen);
    connect(&m_model, &ShelfPanelModel::stateChanged, this, &ShelfComposerView::showState);
    showState();
}

QWidget* ShelfComposerView::makeAccentRow()
{
    const QColor secondary = withAlpha(palette().color(QPalette::WindowText), secondaryAlpha);
    auto* accents = new QWidget(m_band);
    auto* row = new QHBoxLayout(accents);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(label(tr("Accent:"), Typography::font(11), secondary, accents));
    // The buttons are appended in the order of customSelectableAccents, and showState relies on
    // that to match them up by index.
    for (const ShelfAccentColor accent : customSelectableAccents) {
        auto* button = new QToolButton(accents);
        button->setObjectName(QStringLiteral("accent:") + rawValue(accent));
        button->setAutoRaise(true);
        button->setIconSize({ 22, 22 });
        button->setToolTip(displayName(accent));
        button->setAccessibleName(displayName(accent));
        button->setCheckable(true);
        // The ring alone shows the choice, not the button's own checked look.
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        // The accent is captured by value, because the loop variable is gone by the time of a
        // click.
        connect(button, &QToolButton::clicked, this, [this, accent] { m_model.setNewShelfAccent(accent); });
        row->addWidget(button);
        m_accentButtons.append(button);
    }
    row->addStretch(1);
    return accents;
}

void ShelfComposerView::showState()
{
    // Writing the same text again would throw the cursor to the end in the middle of typing.
    if (m_nameField->text() != m_model.newShelfName())
        m_nameField->setText(m_model.newShelfName());
    m_addButton->setEnabled(m_model.canCreateShelf());
    const QColor ring = palette().color(QPalette::WindowText);
    for (int i = 0; i < m_accentButtons.size(); ++i) {
        const ShelfAccentColor accent = customSelectableAccents[size_t(i)];
        const bool chosen = accent == m_model.newShelfAccent();
        if (m_accentButtons[i]->isChecked() == chosen && !m_accentButtons[i]->icon().isNull())
            continue;
        m_accentButtons[i]->setChecked(chosen);
        m_accentButtons[i]->setIcon(accentSwatch(accent, chosen, ring, devicePixelRatioF()));
    }
    // Only a difference from m_isOpen starts a transition, so other changes of state that arrive
    // while one runs do not restart it.
    if (m_model.isAddingShelf() != m_isOpen)
        showOpening(m_model.isAddingShelf());
}

void ShelfComposerView::showOpening(bool opening)
{
    // Set first, as it names the state being moved to: showState compares against it and the
    // finished handler reads it to decide whether to hide.
    m_isOpen = opening;
    // An opening form must be visible while it grows; a closing one stays visible until the
    // animation has finished.
    if (opening)
        show();
    // A transition turned back midway goes on from where it stands: closing at 0.4 runs from 0.4
    // to 0, not from 1. It has to be read before stop(), after which the animation no longer
    // counts as running. The duration stays the same however short the way that is left.
    const double open = m_motion->state() == QAbstractAnimation::Running ? m_motion->currentValue().toDouble()
                                                                         : (opening ? 0.0 : 1.0);
    m_motion->stop();
    m_motion->setStartValue(open);
    m_motion->setEndValue(opening ? 1.0 : 0.0);
    m_motion->start();
    if (opening)
        m_nameField->setFocus();
}

} // namespace tuckbay::ui
