#include "e2e/E2EFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace tuckbay;
using namespace tuckbay::e2e;

// A damaged layout is set aside at launch, while nobody looks: the notice waits for the shelf.
TEST_F(E2ETest, ALayoutSetAsideAtLaunchIsToldWhenTheShelfOpens)
{
    start(desktop(), QString("{\"schemaVersion\": 2, \"shelves\": ["));
    EXPECT_TRUE(runner->output()["coordinator"].toObject()["toasts"].toArray().isEmpty());

    tuckbay({ { "tuckbay", "openShelf" } });
    const QString notice = coordinator().statusToast().value_or("");
    EXPECT_TRUE(notice.contains("started from the defaults")) << qPrintable(notice);
    // Dated by the virtual clock, which starts on 2026-01-05 at 09:00, not by the day the test runs.
    EXPECT_TRUE(notice.contains(runner->layoutFilePath() + ".unreadable-20260105-090000"))
        << qPrintable(notice);
    EXPECT_TRUE(runner->output()["store"].toObject()["lastErrorMessage"].isNull());
}

// With the shelf open, the failure outlasts the notice of the move that caused it, and the output shows it.
TEST_F(E2ETest, AFailedSaveIsToldAfterTheMoveThatCausedIt)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    tuckbay({ { "tuckbay", "openShelf" } });
    // A file where the layout's folder was makes every save fail, whoever runs the tests.
    const QString folder = QFileInfo(runner->layoutFilePath()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));

    moveItem(anvil, "dev");
    const QJsonObject output = runner->output();
    const QJsonArray toasts = output["coordinator"]["toasts"].toArray();
    ASSERT_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[0].toString(), "Moved \"Anvil\" to Dev");
    EXPECT_TRUE(toasts[1].toString().startsWith("Couldn't save your shelf layout: "))
        << qPrintable(toasts[1].toString());
    EXPECT_EQ(coordinator().statusToast(), toasts[1].toString());
    EXPECT_TRUE(output["store"]["lastErrorMessage"].toString().startsWith("Failed to save shelf layout: "));
    EXPECT_EQ(shelfOf(anvil), "dev");
}
