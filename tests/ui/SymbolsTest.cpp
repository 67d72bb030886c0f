#include "ui/common/Symbols.h"

#include <gtest/gtest.h>

using namespace tuckbay::ui;

TEST(Symbols, EverySymbolTheInterfaceNamesIsARealIconOfTheTheme)
{
    Symbols::useIconTheme();
    for (auto name = Symbols::themeNames().cbegin(); name != Symbols::themeNames().cend(); ++name) {
        const QIcon icon = Symbols::icon(name.key());
        EXPECT_FALSE(icon.isNull()) << name.key().toStdString() << " → " << name.value().toStdString();
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << name.key().toStdString();
    }
    EXPECT_TRUE(Symbols::icon("no.such.symbol").isNull());
}
