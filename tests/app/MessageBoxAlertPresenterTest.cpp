/*
 * Opens real message boxes, answers them by clicking, and checks that an alert's texts, icon and
 * buttons show up and that the result is the index of the chosen button. runModal hands back a
 * task while the box is still open, so a test can find the box as the active modal widget. The
 * click must come before the wait for the answer, since nothing else in the test closes the box.
 */
#include "app/MessageBoxAlertPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tuckbay;

namespace {

// Null when no modal widget is active or it is of another kind, so it also shows that a box has
// closed.
QMessageBox* shownBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

} // namespace

TEST(MessageBoxAlertPresenter, ShowsTheAlertModallyAsPlainTextAndAnswersTheChosenButton)
{
    const QStringList buttons { "Download Update", "Later" };
    // A click closes the box, so each button gets a new one: index 0 is Download Update, 1 is
    // Later.
    for (qsizetype chosen = 0; chosen < buttons.size(); ++chosen) {
        SCOPED_TRACE(buttons[chosen].toStdString());
        MessageBoxAlertPresenter presenter;
        QCoro::Task<int> answer
            = presenter.runModal(Alert { Alert::Style::informational, "Tuckbay <b>9</b> is Available",
                "You are currently running Tuckbay 1.0.0.\n\n<a href=\"x\">y</a>", buttons });

        QMessageBox* box = shownBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->text(), "Tuckbay <b>9</b> is Available");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->informativeText(), "You are currently running Tuckbay 1.0.0.\n\n<a href=\"x\">y</a>");
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->informativeText()) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        }
        QStringList titles;
        for (const QAbstractButton* button : box->buttons())
            titles.append(button->text());
        EXPECT_EQ(titles, buttons);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), "Download Update");

        EXPECT_FALSE(answer.isReady());
        // The titles were just found in the order given, so the same index means the same button
        // in both lists.
        box->buttons().at(chosen)->click();
        EXPECT_EQ(QCoro::waitFor(answer), chosen);
        EXPECT_EQ(shownBox(), nullptr);
    }
}

TEST(MessageBoxAlertPresenter, AWarningWithOneButton)
{
    MessageBoxAlertPresenter presenter;
    QCoro::Task<int> answer = presenter.runModal(
        Alert { Alert::Style::warning, "Couldn't Check for Updates", "Unable to reach x.", { "OK" } });
    QMessageBox* box = shownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    // Asserted, because first() needs a list that is not empty.
    ASSERT_EQ(box->buttons().size(), 1);
    box->buttons().first()->click();
    EXPECT_EQ(QCoro::waitFor(answer), 0);
}
