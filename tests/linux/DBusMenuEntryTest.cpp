/*
 * Checks how a DBusMenuEntry turns what a peer sends into what a menu can show: qtLabel for
 * mnemonics and setProperty for single properties. Both suites run from tables, one row per case.
 * The property test first moves an entry away from its defaults, then applies the row's value and
 * looks at the resulting field and the returned problem text. In the rows, a value of the wrong
 * type for a known property puts the field back to its default and is reported.
 */
#include "linux/DBusMenuEntry.h"

#include <QBuffer>
#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace tuckbay::xdg {
namespace {

    // Encodes a plain image of the given size as real PNG bytes, so that the icon rows can choose
    // dimensions on either side of the size limit.
    QByteArray png(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    struct LabelCase {
        const char* label;
        const char* qtText;
    };

    class QtLabelTest : public ::testing::TestWithParam<LabelCase> { };

    TEST_P(QtLabelTest, WritesTheMnemonicAsQtDoes)
    {
        DBusMenuEntry entry;
        entry.label = QString::fromUtf8(GetParam().label);
        EXPECT_EQ(entry.qtLabel(), QString::fromUtf8(GetParam().qtText));
    }

    // An underscore marks the next character as mnemonic, which Qt writes with "&", so a literal
    // "&" has to be doubled. Only the first mark counts, and later ones are dropped. Two
    // underscores stand for one literal underscore: "___x" is read as "__" and "_x" and gives
    // "_&x". A single underscore at the end marks nothing and stays. In "_&" the marked character
    // is itself an ampersand, and the result is just the doubled "&&".
    INSTANTIATE_TEST_SUITE_P(Labels, QtLabelTest,
        ::testing::Values(LabelCase { "_Open", "&Open" }, LabelCase { "Save _As", "Save &As" },
            LabelCase { "snake__case", "snake_case" }, LabelCase { "Tom & Jerry", "Tom && Jerry" },
            LabelCase { "_First _Second", "&First Second" }, LabelCase { "ends_", "ends_" },
            LabelCase { "___x", "_&x" }, LabelCase { "_&", "&&" }, LabelCase { "", "" }));

    // A property the peer sent, and what the entry shows of it.
    struct PropertyCase {
        const char* name;
        QVariant value;
        // Asked about the entry after the row's value has been set; it must hold in each row, with
        // or without a problem.
        std::function<bool(const DBusMenuEntry&)> shows;
        // Empty when the value is taken without a problem.
        const char* problem;
    };

    class PropertyTest : public ::testing::TestWithParam<PropertyCase> { };

    TEST_P(PropertyTest, TakesGoodValuesAndFallsBackFromBadOnes)
    {
        const PropertyCase& param = GetParam();
        DBusMenuEntry entry;
        // The id is part of the problem text, which the row expecting "entry 7: type is of type"
        // relies on.
        entry.id = 7;
        // Something other than the default first, so that falling back is seen.
        entry.setProperty(QStringLiteral("type"), QStringLiteral("separator"));
        entry.setProperty(QStringLiteral("label"), QStringLiteral("before"));
        // Enabled and visible both default to true, so they start as false here; a refused value
        // then shows as a change back to true.
        entry.setProperty(QStringLiteral("enabled"), false);
        entry.setProperty(QStringLiteral("visible"), false);
        entry.setProperty(QStringLiteral("icon-name"), QStringLiteral("before"));
        // An 8 x 8 icon to begin with, so a null icon later proves that the old one was dropped,
        // and a 16 x 16 one that it was replaced.
        entry.setProperty(QStringLiteral("icon-data"), png(8, 8));
        entry.setProperty(QStringLiteral("toggle-type"), QStringLiteral("radio"));
        // The toggle-state rows expect Off for 0 and Indeterminate for 2 or a wrong type, so none
        // of them passes merely because this first value stayed.
        entry.setProperty(QStringLiteral("toggle-state"), 1);
        entry.setProperty(QStringLiteral("children-display"), QStringLiteral("submenu"));

        // Only this last call's answer is kept; those of the preparing calls above are not looked
        // at.
        const auto problem = entry.setProperty(QString::fromUtf8(param.name), param.value);
        EXPECT_TRUE(param.shows(entry));
        // A row may give just the telling part of the message, as it is matched as a substring.
        // With an empty text, no problem at all may be returned.
        if (*param.problem)
            EXPECT_THAT(problem.value_or(QString()).toStdString(), HasSubstr(param.problem));
        else
            EXPECT_FALSE(problem) << problem->toStdString();
    }

    using Entry = DBusMenuEntry;
    // An invalid QVariant stands for a property the peer has taken away; its field returns to the
    // default and nothing is reported.
    const QVariant removed;

    // Types are not converted: the int 0 for visible is refused, so the entry stays visible, and
    // the string "1" for toggle-state gives Indeterminate. A label of 300 characters is the one
    // bad value used in part, cut to 256. An icon is refused when one side is too long, as with
    // 300 x 10, when its bytes are no image, or when they exceed largestIconData by a single byte;
    // empty bytes merely clear it. The unknown property shortcut changes no label and is not
    // reported, whatever its type.
    INSTANTIATE_TEST_SUITE_P(Properties, PropertyTest,
        ::testing::Values(PropertyCase { "type", QStringLiteral("standard"),
                              [](const Entry& e) { return e.type == Entry::Type::Standard; }, "" },
            PropertyCase { "type", 3, [](const Entry& e) { return e.type == Entry::Type::Standard; },
                "entry 7: type is of type \"i\", not \"s\"" },
            PropertyCase { "type", QStringLiteral("tearoff"),
                [](const Entry& e) { return e.type == Entry::Type::Standard; },
                "type \"tearoff\" is unknown" },
            PropertyCase { "label", QStringLiteral("x"), [](const Entry& e) { return e.label == u"x"; }, "" },
            PropertyCase { "label", QString(300, u'x'), [](const Entry& e) { return e.label.size() == 256; },
                "label cut to 256" },
            PropertyCase { "label", QStringList { QStringLiteral("x") },
                [](const Entry& e) { return e.label.isEmpty(); }, "label is of type \"as\"" },
            PropertyCase { "enabled", QStringLiteral("true"), [](const Entry& e) { return e.enabled; },
                "enabled is of type \"s\", not \"b\"" },
            PropertyCase { "visible", 0, [](const Entry& e) { return e.visible; },
                "visible is of type \"i\", not \"b\"" },
            PropertyCase { "visible", removed, [](const Entry& e) { return e.visible; }, "" },
            PropertyCase { "icon-name", QStringLiteral("edit-copy"),
                [](const Entry& e) { return e.iconName == u"edit-copy"; }, "" },
            PropertyCase { "icon-name", QStringLiteral("../../secret"),
                [](const Entry& e) { return e.iconName.isEmpty(); }, "not an icon's name" },
            PropertyCase {
                "icon-data", png(16, 16), [](const Entry& e) { return e.icon.size() == QSize(16, 16); }, "" },
            PropertyCase { "icon-data", png(300, 10), [](const Entry& e) { return e.icon.isNull(); },
                "no image of at most 256 x 256" },
            PropertyCase { "icon-data", QByteArray("\x89PNG garbage"),
                [](const Entry& e) { return e.icon.isNull(); }, "no image" },
            PropertyCase { "icon-data", QByteArray(Entry::largestIconData + 1, 'x'),
                [](const Entry& e) { return e.icon.isNull(); }, "no image" },
            PropertyCase { "icon-data", QByteArray(), [](const Entry& e) { return e.icon.isNull(); }, "" },
            PropertyCase { "toggle-type", QStringLiteral("checkmark"),
                [](const Entry& e) { return e.toggle == Entry::Toggle::Checkmark; }, "" },
            PropertyCase { "toggle-type", QStringLiteral(""),
                [](const Entry& e) { return e.toggle == Entry::Toggle::None; }, "" },
            PropertyCase { "toggle-type", true,
                [](const Entry& e) { return e.toggle == Entry::Toggle::None; },
                "toggle-type is of type \"b\"" },
            PropertyCase { "toggle-state", 0,
                [](const Entry& e) { return e.toggleState == Entry::ToggleState::Off; }, "" },
            PropertyCase { "toggle-state", 2,
                [](const Entry& e) { return e.toggleState == Entry::ToggleState::Indeterminate; }, "" },
            PropertyCase { "toggle-state", QStringLiteral("1"),
                [](const Entry& e) { return e.toggleState == Entry::ToggleState::Indeterminate; },
                "toggle-state is of type \"s\", not \"i\"" },
            PropertyCase {
                "children-display", QStringLiteral(""), [](const Entry& e) { return !e.opensSubmenu; }, "" },
            PropertyCase { "children-display", 1, [](const Entry& e) { return !e.opensSubmenu; },
                "children-display is of type \"i\"" },
            PropertyCase { "shortcut", 1, [](const Entry& e) { return e.label == u"before"; }, "" }));

} // namespace
} // namespace tuckbay::xdg
