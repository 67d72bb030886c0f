/*
 * Translates shortcuts between Mac virtual key codes, Qt key combinations and the glyphs of a
 * Mac's menus. Everything is driven by three constant tables: one for keys, one for modifier
 * glyphs and one pairing modifier masks with Qt's flags. Since both directions of a conversion
 * read the same table, a key added there works in all four functions at once. There is no mutable
 * state, and a key missing from the table gives nullopt, except in keyCaps(), which writes its
 * number.
 */
#include "core/platform/MacKeyCodes.h"

#include "core/platform/HotKeys.h"

#include <algorithm>
#include <array>

namespace tuckbay::MacKeyCodes {

namespace {

    struct Key {
        // 0 is a real code, the A key, so it can't serve as a mark for "no key".
        quint32 code;
        Qt::Key qtKey;
        // Both the text shown by keyCaps() and the text parse() looks for, so each cap must be
        // unique and not empty.
        const char16_t* cap;
    };

    // The ANSI layout's key codes, as the system's Events.h numbers them.
    constexpr std::array keys {
        Key { 0, Qt::Key_A, u"A" },
        Key { 11, Qt::Key_B, u"B" },
        Key { 8, Qt::Key_C, u"C" },
        Key { 2, Qt::Key_D, u"D" },
        Key { 14, Qt::Key_E, u"E" },
        Key { 3, Qt::Key_F, u"F" },
        Key { 5, Qt::Key_G, u"G" },
        Key { 4, Qt::Key_H, u"H" },
        Key { 34, Qt::Key_I, u"I" },
        Key { 38, Qt::Key_J, u"J" },
        Key { 40, Qt::Key_K, u"K" },
        Key { 37, Qt::Key_L, u"L" },
        Key { 46, Qt::Key_M, u"M" },
        Key { 45, Qt::Key_N, u"N" },
        Key { 31, Qt::Key_O, u"O" },
        Key { 35, Qt::Key_P, u"P" },
        Key { 12, Qt::Key_Q, u"Q" },
        Key { 15, Qt::Key_R, u"R" },
        Key { 1, Qt::Key_S, u"S" },
        Key { 17, Qt::Key_T, u"T" },
        Key { 32, Qt::Key_U, u"U" },
        Key { 9, Qt::Key_V, u"V" },
        Key { 13, Qt::Key_W, u"W" },
        Key { 7, Qt::Key_X, u"X" },
        Key { 16, Qt::Key_Y, u"Y" },
        Key { 6, Qt::Key_Z, u"Z" },
        Key { 29, Qt::Key_0, u"0" },
        Key { 18, Qt::Key_1, u"1" },
        Key { 19, Qt::Key_2, u"2" },
        Key { 20, Qt::Key_3, u"3" },
        Key { 21, Qt::Key_4, u"4" },
        Key { 23, Qt::Key_5, u"5" },
        Key { 22, Qt::Key_6, u"6" },
        Key { 26, Qt::Key_7, u"7" },
        Key { 28, Qt::Key_8, u"8" },
        Key { 25, Qt::Key_9, u"9" },
        Key { 122, Qt::Key_F1, u"F1" },
        Key { 120, Qt::Key_F2, u"F2" },
        Key { 99, Qt::Key_F3, u"F3" },
        Key { 118, Qt::Key_F4, u"F4" },
        Key { 96, Qt::Key_F5, u"F5" },
        Key { 97, Qt::Key_F6, u"F6" },
        Key { 98, Qt::Key_F7, u"F7" },
        Key { 100, Qt::Key_F8, u"F8" },
        Key { 101, Qt::Key_F9, u"F9" },
        Key { 109, Qt::Key_F10, u"F10" },
        Key { 103, Qt::Key_F11, u"F11" },
        Key { 111, Qt::Key_F12, u"F12" },
        Key { 105, Qt::Key_F13, u"F13" },
        Key { 107, Qt::Key_F14, u"F14" },
        Key { 113, Qt::Key_F15, u"F15" },
        Key { 106, Qt::Key_F16, u"F16" },
        Key { 64, Qt::Key_F17, u"F17" },
        Key { 79, Qt::Key_F18, u"F18" },
        Key { 80, Qt::Key_F19, u"F19" },
        Key { 90, Qt::Key_F20, u"F20" },
        Key { 123, Qt::Key_Left, u"←" },
        Key { 124, Qt::Key_Right, u"→" },
        Key { 125, Qt::Key_Down, u"↓" },
        Key { 126, Qt::Key_Up, u"↑" },
        Key { 49, Qt::Key_Space, u"Space" },
        Key { 36, Qt::Key_Return, u"↩" },
        Key { 48, Qt::Key_Tab, u"⇥" },
        Key { 51, Qt::Key_Backspace, u"⌫" },
        Key { 117, Qt::Key_Delete, u"⌦" },
        Key { 53, Qt::Key_Escape, u"⎋" },
        Key { 115, Qt::Key_Home, u"↖" },
        Key { 119, Qt::Key_End, u"↘" },
        Key { 116, Qt::Key_PageUp, u"⇞" },
        Key { 121, Qt::Key_PageDown, u"⇟" },
        Key { 27, Qt::Key_Minus, u"-" },
        Key { 24, Qt::Key_Equal, u"=" },
        Key { 33, Qt::Key_BracketLeft, u"[" },
        Key { 30, Qt::Key_BracketRight, u"]" },
        Key { 42, Qt::Key_Backslash, u"\\" },
        Key { 41, Qt::Key_Semicolon, u";" },
        Key { 39, Qt::Key_Apostrophe, u"'" },
        Key { 43, Qt::Key_Comma, u"," },
        Key { 47, Qt::Key_Period, u"." },
        Key { 44, Qt::Key_Slash, u"/" },
        Key { 50, Qt::Key_QuoteLeft, u"`" },
    };

    struct Modifier {
        quint32 mask;
        const char16_t* glyph;
    };

    // The order matters: keyCaps() writes the glyphs in it and parse() expects them in it.
    constexpr std::array modifiers {
        Modifier { controlKeyModifier, u"⌃" },
        Modifier { optionKeyModifier, u"⌥" },
        Modifier { shiftKeyModifier, u"⇧" },
        Modifier { cmdKeyModifier, u"⌘" },
    };

    // Order is irrelevant here, since the flags are only combined with OR.
    constexpr std::array<std::pair<quint32, Qt::KeyboardModifier>, 4> qtModifiers { {
        { cmdKeyModifier, Qt::ControlModifier },
        { optionKeyModifier, Qt::AltModifier },
        { shiftKeyModifier, Qt::ShiftModifier },
        { controlKeyModifier, Qt::MetaModifier },
    } };

    // Answers a pointer into the constant table, valid for the whole run, or null for an unknown
    // code. The table isn't sorted by code, hence the linear search.
    const Key* withCode(quint32 code)
    {
        const auto found = std::ranges::find(keys, code, &Key::code);
        return found == keys.end() ? nullptr : &*found;
    }

} // namespace

std::optional<KeyCombination> fromQt(QKeyCombination combination)
{
    // Shift-Tab reaches Qt as a key of its own.
    const Qt::Key qtKey = combination.key() == Qt::Key_Backtab ? Qt::Key_Tab : combination.key();
    // A modifier pressed alone has no row either, so it yields no combination.
    const auto key = std::ranges::find(keys, qtKey, &Key::qtKey);
    if (key == keys.end())
        return std::nullopt;
    KeyCombination result { key->code, 0 };
    for (const auto& [mask, qtModifier] : qtModifiers) {
        // Flags outside the table, such as Qt's keypad flag, are dropped. Control with M gives
        // code 46 and modifiers 0x0100; Backtab with Shift gives code 48 and 0x0200.
        if (combination.keyboardModifiers() & qtModifier)
            result.modifiers |= mask;
    }
    return result;
}

std::optional<QKeyCombination> toQt(const KeyCombination& combination)
{
    const Key* key = withCode(combination.keyCode);
    if (!key)
        return std::nullopt;
    Qt::KeyboardModifiers held;
    for (const auto& [mask, qtModifier] : qtModifiers) {
        if (combination.modifiers & mask)
            held |= qtModifier;
    }
    // Shift-Tab comes back as Key_Tab with Shift, not as Key_Backtab, so code that compares the
    // result with a raw Qt key event must allow for that.
    return QKeyCombination(held, key->qtKey);
}

QStringList keyCaps(const KeyCombination& combination)
{
    QStringList caps;
    for (const Modifier& modifier : modifiers) {
        if (combination.modifiers & modifier.mask)
            caps << QString::fromUtf16(modifier.glyph);
    }
    const Key* key = withCode(combination.keyCode);
    // The fallback keeps the list from lacking a key: code 10 with modifiers 0x1200 gives "⌃",
    // "⇧", "#10". parse() does not read that form back.
    caps << (key ? QString::fromUtf16(key->cap) : QStringLiteral("#%1").arg(combination.keyCode));
    return caps;
}

std::optional<KeyCombination> parse(QStringView text)
{
    KeyCombination combination;
    // One pass in table order, taking each glyph at most once. "⌃⌥1" loses ⌃ (0x1000), then ⌥
    // (0x0800), leaving "1": code 18 with modifiers 0x1800. In "⌘⌥1" only ⌘ is taken, because ⌥
    // was tested before it, and the remaining "⌥1" matches no key.
    for (const Modifier& modifier : modifiers) {
        const QStringView glyph(modifier.glyph);
        if (text.startsWith(glyph)) {
            combination.modifiers |= modifier.mask;
            text = text.mid(glyph.size());
        }
    }
    // The whole remainder must equal a cap, so "F12" is never taken for "F1" and a lowercase "m"
    // is not found. Empty text, or glyphs without a key, fails here as well.
    const auto found
        = std::ranges::find_if(keys, [&](const Key& key) { return text == QStringView(key.cap); });
    if (found == keys.end())
        return std::nullopt;
    combination.keyCode = found->code;
    return combination;
}

} // namespace tuckbay::MacKeyCodes
