/*
 * Takes an autostart entry through registering and unregistering in a temporary folder and checks
 * the reported status at each stage, and the written desktop file in between.
 */
#include "linux/AutostartEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tuckbay::xdg {
namespace {

    TEST(AutostartEntry, StartsThisProgramWithItsArgumentsEachAsOneQuotedWord)
    {
        QTemporaryDir home;
        // This folder does not exist yet, so registering has to create it.
        const QString folder = home.filePath("config/autostart");
        // The argument ends in a backslash and the letter n, not a line break.
        AutostartEntry entry(
            folder, "/opt/my apps/tuckbay", { "--data-dir", "/home/me/$HOME \"x\" 100%\\n" });
        EXPECT_EQ(entry.mainAppStatus(), LoginItemStatus::notRegistered);

        ASSERT_TRUE(entry.registerMainApp());
        EXPECT_EQ(entry.mainAppStatus(), LoginItemStatus::enabled);
        QFile file(folder + "/tuckbay.desktop");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        EXPECT_THAT(lines, ::testing::Contains(QStringLiteral("Type=Application")));
        // Inside quotes the format reserves \ " ` $; % starts a field code; then the entry's own escapes.
        EXPECT_THAT(lines,
            ::testing::Contains(QStringLiteral(
                R"(Exec="/opt/my apps/tuckbay" "--data-dir" "/home/me/\\$HOME \\"x\\" 100%%\\\\n")")));

        ASSERT_TRUE(entry.unregisterMainApp());
        EXPECT_EQ(entry.mainAppStatus(), LoginItemStatus::notRegistered);
        EXPECT_TRUE(entry.unregisterMainApp()); // nothing left to remove
    }

} // namespace
} // namespace tuckbay::xdg
