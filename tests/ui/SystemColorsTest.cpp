/*
 * Builds palettes by hand and checks the colours derived from them. The window and text pair
 * decides light or dark and with it the green and orange; the text colour also gives the labels
 * and the separator, and the highlight gives the accent.
 */
#include "ui/common/SystemColors.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace tuckbay::ui;

namespace {

QPalette palette(const QColor& window, const QColor& text)
{
    QPalette result;
    result.setColor(QPalette::Window, window);
    result.setColor(QPalette::WindowText, text);
    result.setColor(QPalette::Highlight, QColor(0, 100, 220));
    return result;
}

} // namespace

// Light or dark is the palette's, whatever the platform's style: a window darker than its text is dark.
TEST(SystemColors, TheNamedColoursTakeTheVariantOfThePalettesAppearance)
{
    // The grey case rests on the comparison: a window of 128 is only middling, yet lighter than
    // its black text, so the light variants are expected.
    const struct {
        const char* what;
        QPalette palette;
        bool dark;
        QColor green;
        QColor orange;
    } cases[] = {
        { "light", palette(QColor(236, 236, 236), Qt::black), false, QColor(52, 199, 89),
            QColor(255, 149, 0) },
        { "dark", palette(QColor(40, 40, 44), QColor(235, 235, 240)), true, QColor(48, 209, 88),
            QColor(255, 159, 10) },
        { "light on grey", palette(QColor(128, 128, 128), Qt::black), false, QColor(52, 199, 89),
            QColor(255, 149, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemColors colors(c.palette);
        EXPECT_EQ(colors.isDark(), c.dark);
        EXPECT_EQ(colors.green(), c.green);
        EXPECT_EQ(colors.orange(), c.orange);
    }
}

TEST(SystemColors, LabelsAndTheSeparatorAreTheTextColourFainterAndTheAccentIsTheHighlight)
{
    const QPalette dark = palette(QColor(40, 40, 44), QColor(235, 235, 240));
    const SystemColors colors(dark);
    EXPECT_EQ(colors.label(), QColor(235, 235, 240));
    for (const QColor& faint : { colors.secondaryLabel(), colors.tertiaryLabel(), colors.separator() }) {
        // rgb() leaves the alpha out, so this compares the colour alone; the fading is in the
        // alpha, checked next.
        EXPECT_EQ(faint.rgb(), QColor(235, 235, 240).rgb());
        EXPECT_LT(faint.alphaF(), 1);
    }
    EXPECT_GT(colors.secondaryLabel().alphaF(), colors.tertiaryLabel().alphaF());
    EXPECT_GT(colors.tertiaryLabel().alphaF(), colors.separator().alphaF());
    EXPECT_EQ(colors.accent(), QColor(0, 100, 220));
}
