/*
 * Gives a window two shortcuts that call its close(); the window owns them, so they go with it.
 */
#include "ui/common/WindowCloseKeys.h"

#include <QShortcut>
#include <QWidget>

namespace tuckbay::ui {

void closeOnWindowCloseKeys(QWidget& window)
{
    for (const QKeySequence& keys : { QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape) })
        new QShortcut(keys, &window, &window, &QWidget::close, Qt::WindowShortcut);
}

} // namespace tuckbay::ui
