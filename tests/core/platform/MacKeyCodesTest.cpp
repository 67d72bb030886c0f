/*
 * Checks the conversions between a Mac key combination, the key caps that show it and Qt's key
 * combination, and that input with no counterpart gives no value.
 */
#include "core/platform/MacKeyCodes.h"

#include "core/platform/HotKeys.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tuckbay;

TEST(MacKeyCodes, KeysAreNamedAndReadBackAsAMacWritesThem)
{
    struct Case {
        KeyCombination combination;
        QStringList caps;
        QKeyCombination qt;
    };
    // Each row is checked in all four directions. Qt on a Mac calls Command ControlModifier and
    // Control MetaModifier, which is why the modifiers look swapped. Caps list Control, Option,
    // Shift, Command in that order, then the key.
    for (const Case& c : {
             Case { KeyCombination::shelfToggleDefault(), { "⌥", "⌘", "M" },
                 Qt::ControlModifier | Qt::AltModifier | Qt::Key_M },
             Case { { 18, controlKeyModifier | optionKeyModifier }, { "⌃", "⌥", "1" },
                 Qt::MetaModifier | Qt::AltModifier | Qt::Key_1 },
             Case { { 111, cmdKeyModifier | shiftKeyModifier }, { "⇧", "⌘", "F12" },
                 Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F12 },
             Case { { 123, optionKeyModifier }, { "⌥", "←" }, Qt::AltModifier | Qt::Key_Left },
             Case { { 49, cmdKeyModifier }, { "⌘", "Space" }, Qt::ControlModifier | Qt::Key_Space },
             Case { { 36, cmdKeyModifier }, { "⌘", "↩" }, Qt::ControlModifier | Qt::Key_Return },
             Case { { 43, cmdKeyModifier }, { "⌘", "," }, Qt::ControlModifier | Qt::Key_Comma },
             Case { { 50, controlKeyModifier }, { "⌃", "`" }, Qt::MetaModifier | Qt::Key_QuoteLeft },
         }) {
        SCOPED_TRACE(c.caps.join("").toStdString());
        EXPECT_EQ(MacKeyCodes::keyCaps(c.combination), c.caps);
        EXPECT_EQ(MacKeyCodes::parse(c.caps.join("")), c.combination);
        EXPECT_EQ(MacKeyCodes::fromQt(c.qt), c.combination);
        EXPECT_EQ(MacKeyCodes::toQt(c.combination), c.qt);
    }
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, which must come back as the plain Tab
    // key with Shift.
    EXPECT_EQ(
        MacKeyCodes::fromQt(Qt::ShiftModifier | Qt::Key_Backtab), (KeyCombination { 48, shiftKeyModifier }));
}

TEST(MacKeyCodes, WhatNoKeyHereNamesIsNothing)
{
    // An unknown key code still gets a cap to display, but has no Qt key.
    EXPECT_EQ(MacKeyCodes::keyCaps({ 200, cmdKeyModifier }), QStringList({ "⌘", "#200" }));
    EXPECT_EQ(MacKeyCodes::toQt({ 200, cmdKeyModifier }), std::nullopt);
    EXPECT_EQ(MacKeyCodes::fromQt(Qt::ControlModifier | Qt::Key_Adiaeresis), std::nullopt);
    // In turn: empty, no key, modifiers out of order, two keys, lower case, a space, and a
    // numbered cap, which is for display and is not read back.
    for (const char* text : { "", "⌘", "⌘⌥M", "⌥⌘MM", "⌥⌘m", "⌥ ⌘M", "⌥⌘#46" })
        EXPECT_EQ(MacKeyCodes::parse(QString::fromUtf8(text)), std::nullopt) << text;
}
