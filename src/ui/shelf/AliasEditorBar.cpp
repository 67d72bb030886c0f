/*
 * Builds the strip in which an item's alias is typed and keeps it in step with the panel model.
 * Typing goes straight into the model's draft, and Return and the buttons call the model directly.
 * What the model then holds comes back through stateChanged to showState, which shows or hides the
 * strip and refills the field. The one thing remembered here is the target last shown, so that a
 * new one can be told from a mere change of state.
 */
#include "ui/shelf/AliasEditorBar.h"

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

namespace tuckbay::ui {

using namespace style;
using namespace panel;

AliasEditorBar::AliasEditorBar(ShelfPanelModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("aliasEditorBarBox"));
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = withAlpha(primary, secondaryAlpha);
    // The divider lies inside this widget together with the band, so hiding the widget takes the
    // line away too.
    QWidget* bar = bandBelowDivider(
        this, QStringLiteral("aliasEditorBar"), withAlpha(palette().color(QPalette::Highlight), 0.08));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(6);
    row->addWidget(label(tr("Alias:"), Typography::font(11.5, QFont::Medium), secondary, bar));
    m_field = textField(tr("Custom display name"), primary, bar);
    m_field->setObjectName(QStringLiteral("aliasField"));
    connect(m_field, &QLineEdit::textChanged, &m_model, &ShelfPanelModel::setAliasDraft);
    connect(m_field, &QLineEdit::returnPressed, &m_model, &ShelfPanelModel::saveAlias);
    row->addWidget(m_field, 1);
    QPushButton* save
        = prominentButton(tr("Save"), Typography::font(11.5, QFont::Medium), ControlSize::small, bar);
    save->setObjectName(QStringLiteral("saveAliasButton"));
    connect(save, &QPushButton::clicked, &m_model, &ShelfPanelModel::saveAlias);
    row->addWidget(save);
    QPushButton* reset = plainTextButton(tr("Reset"), secondary, bar);
    reset->setObjectName(QStringLiteral("resetAliasButton"));
    connect(reset, &QPushButton::clicked, &m_model, &ShelfPanelModel::resetAlias);
    row->addWidget(reset);
    QToolButton* close = symbolButton(QStringLiteral("xmark"), 11, secondary, tr("Close"), bar);
    close->setObjectName(QStringLiteral("closeAliasButton"));
    close->setToolTip(tr("Close"));
    connect(close, &QToolButton::clicked, &m_model, &ShelfPanelModel::closeAliasEditor);
    row->addWidget(close);

    connect(&m_model, &ShelfPanelModel::stateChanged, this, &AliasEditorBar::showState);
    showState();
}

// A newly chosen item brings its alias into the field and the keyboard with it.
void AliasEditorBar::showState()
{
    // Compared before m_shownTarget is overwritten, since the focus step at the end needs to know
    // whether the target changed.
    const bool newTarget = m_model.aliasTarget() != m_shownTarget;
    m_shownTarget = m_model.aliasTarget();
    setVisible(m_shownTarget.has_value());
    // Setting the text moves the cursor to the end and clears the field's undo history, so a field
    // that already holds the draft is left alone.
    if (m_field->text() != m_model.aliasDraft())
        m_field->setText(m_model.aliasDraft());
    // Later changes of state with the same target do not pull the keyboard back here, and closing
    // the editor asks for no focus.
    if (newTarget && m_shownTarget)
        m_field->setFocus();
}

} // namespace tuckbay::ui
