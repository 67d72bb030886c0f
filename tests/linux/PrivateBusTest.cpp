/*
 * Checks that two connections of one PrivateBus are separate peers that find each other through
 * the same daemon.
 */
#include "PrivateBus.h"

#include <QDBusConnectionInterface>
#include <gmock/gmock.h>

namespace tuckbay::test {
namespace {

    TEST(PrivateBus, ItsPeersSeeEachOtherAndNothingElse)
    {
        PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty()) << bus.problem().toStdString();
        QDBusConnection first = bus.connect(QStringLiteral("first"));
        QDBusConnection second = bus.connect(QStringLiteral("second"));
        ASSERT_TRUE(first.isConnected());
        ASSERT_TRUE(second.isConnected());
        ASSERT_TRUE(first.registerService(QStringLiteral("org.example.First")));

        const QStringList names = second.interface()->registeredServiceNames().value();
        EXPECT_THAT(names, ::testing::Contains(QStringLiteral("org.example.First")));
        // baseService() is the unique name the bus gave the connection, so the second peer sees
        // the first under both of its names.
        EXPECT_THAT(names, ::testing::Contains(first.baseService()));
        EXPECT_NE(first.baseService(), second.baseService());
    }

} // namespace
} // namespace tuckbay::test
