#include "ui/common/RebuildOnPaletteChange.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tuckbay::ui;

TEST(RebuildOnPaletteChange, APaletteChangeBuildsAgainAndOtherChangesDoNot)
{
    QWidget window;
    auto* child = new QWidget(&window);
    int builds = 0;
    rebuildOnPaletteChange(*child, [&builds] { ++builds; });

    QFont font = child->font();
    font.setPointSizeF(font.pointSizeF() + 3);
    child->setFont(font);
    EXPECT_EQ(builds, 0);

    // A new palette of the window reaches the child too.
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 240));
    window.setPalette(dark);
    EXPECT_EQ(builds, 1);
}

// The old content may hold the control whose click led to the rebuild: it leaves the screen and its
// parent at once, and goes only when the events under way are over.
TEST(RebuildOnPaletteChange, OldContentLeavesAtOnceAndIsDeletedLater)
{
    QWidget host;
    const QPointer<QWidget> content = new QWidget(&host);
    host.show();
    discardLater(content);
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(content->parent(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(content, nullptr);
}
