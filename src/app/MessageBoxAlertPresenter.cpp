/*
 * Shows an alert in a message box and suspends the calling coroutine until it closes, then returns
 * the clicked button's position in the alert's list.
 */
#include "app/MessageBoxAlertPresenter.h"

#include <QCoroSignal>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tuckbay {

QCoro::Task<int> MessageBoxAlertPresenter::runModal(Alert alert)
{
    QMessageBox box(alert.style == Alert::Style::warning ? QMessageBox::Warning : QMessageBox::Information,
        QStringLiteral("Tuckbay"), alert.messageText);
    box.setInformativeText(alert.informativeText);
    // Texts may come from a network answer: they are shown as written, never as markup or links.
    box.setTextFormat(Qt::PlainText);
    // The informative text has a label of its own, found by Qt's internal object name; it may be
    // absent, hence the check.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);

    QList<QAbstractButton*> buttons;
    for (const QString& title : std::as_const(alert.buttons))
        buttons.append(
            box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));

    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    co_await qCoro(&box, &QMessageBox::finished);
    // The box lives in the coroutine's frame, so it can still be asked here. No clicked button
    // gives -1.
    co_return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

} // namespace tuckbay
