/*
 * Walks the table of theme names twice, to check that each symbol resolves to an icon that renders
 * and that tinting it leaves a shape instead of a filled square. Both tests set the icon theme
 * first, as the lookups go through it.
 */
#include "ui/common/Symbols.h"

#include <QImage>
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

// Tinting keeps only an icon's shape: a symbol drawn on a filled badge of the theme would show as a square.
TEST(Symbols, EverySymbolTintsToItsShapeAtEverySizeTheInterfaceUses)
{
    Symbols::useIconTheme();
    for (auto name = Symbols::themeNames().cbegin(); name != Symbols::themeNames().cend(); ++name) {
        for (const double points : { 8.0, 10.0, 10.5, 11.5, 12.5, 18.0, 22.0 }) {
            const QImage image = Symbols::pixmap(name.key(), points, Qt::black, 1).toImage();
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128;
            }
            // At 10 by 10 pixels the limit is 80, so 79 opaque ones pass and 80 fail. An empty
            // image fails too, since 0 is not below 0.
            EXPECT_LT(opaque, 0.8 * image.width() * image.height())
                << name.key().toStdString() << " at " << points << " pt";
        }
    }
}
