/*
 * Turns the loosely typed properties a peer sends into the fields of a menu entry, and its label
 * into Qt's notation. For the names it knows, setProperty() demands the exact D-Bus type; a value
 * of another type leaves the default in its field and hands back a line for the report. Icon data
 * has its byte count and its declared size checked before it is decoded. The entry's id has to be
 * set before properties arrive, since the reports name it.
 */
#include "linux/DBusMenuEntry.h"

#include "core/common/BoundedText.h"

#include <QBuffer>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QImageReader>

namespace tuckbay::xdg {
namespace {

    // The D-Bus type of a value the peer sent, for the report.
    QString signatureOf(const QVariant& value)
    {
        // QtDBus hands over values it has no plain type for as a QDBusArgument, which knows its
        // own signature; the metatype of the wrapper would not tell it.
        if (value.metaType() == QMetaType::fromType<QDBusArgument>())
            return value.value<QDBusArgument>().currentSignature();
        return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
    }

    QString wrongType(int id, const QString& name, const QVariant& value, const char* expected)
    {
        return DBusMenuEntry::tr("entry %1: %2 is of type \"%3\", not \"%4\"; its default is used")
            .arg(id)
            .arg(name, signatureOf(value), QLatin1StringView(expected));
    }

    QString unknownValue(int id, const QString& name, const QString& value)
    {
        return DBusMenuEntry::tr("entry %1: %2 \"%3\" is unknown; its default is used")
            .arg(id)
            .arg(name, boundedText(value, longestName));
    }

    // Compares the types exactly instead of letting QVariant convert: an int 1 sent for a bool
    // answers nullopt and not true, and so does the invalid value of a removed property.
    template <typename T> std::optional<T> valueOf(const QVariant& value)
    {
        if (value.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return value.value<T>();
    }

    // PNG bytes (or any format Qt reads) as an image, unless too long or too large to decode.
    std::optional<QImage> decodedIcon(QByteArray data)
    {
        if (data.size() > DBusMenuEntry::largestIconData)
            return std::nullopt;
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        // Asks for the size before any pixels are decoded; a format that can't tell its size gives
        // an invalid one and is refused.
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > DBusMenuEntry::largestIconSide
            || size.height() > DBusMenuEntry::largestIconSide)
            return std::nullopt;
        QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        return image;
    }

} // namespace

std::optional<QString> DBusMenuEntry::setProperty(const QString& name, const QVariant& value)
{
    const DBusMenuEntry defaults;
    const bool removed = !value.isValid();
    const auto string = valueOf<QString>(value);
    const auto flag = valueOf<bool>(value);

    if (name == u"type") {
        // The default is written first, so each return below leaves it in place unless a valid
        // value has replaced it.
        type = defaults.type;
        if (removed || string == u"standard")
            return std::nullopt;
        if (string == u"separator") {
            type = Type::Separator;
            return std::nullopt;
        }
        return string ? unknownValue(id, name, *string) : wrongType(id, name, value, "s");
    }
    if (name == u"label") {
        label = removed || !string ? defaults.label : boundedText(*string, longestName);
        if (string && label.size() < string->size())
            return DBusMenuEntry::tr("entry %1: label cut to %2 characters").arg(id).arg(longestName);
        return removed || string ? std::nullopt : std::optional(wrongType(id, name, value, "s"));
    }
    if (name == u"enabled" || name == u"visible") {
        bool& field = name == u"enabled" ? enabled : visible;
        // `flag` is empty for a removed property as well as for a wrong type, and both fields
        // default to true.
        field = flag.value_or(true);
        return removed || flag ? std::nullopt : std::optional(wrongType(id, name, value, "b"));
    }
    if (name == u"icon-name") {
        iconName = defaults.iconName;
        if (removed)
            return std::nullopt;
        if (!string)
            return wrongType(id, name, value, "s");
        // A theme's icon is a name, never a path that could reach files outside the theme.
        if (string->contains(u'/') || string->size() > longestIdentifier)
            return DBusMenuEntry::tr("entry %1: icon-name is not an icon's name; no theme icon is shown")
                .arg(id);
        iconName = *string;
        return std::nullopt;
    }
    if (name == u"icon-data") {
        icon = defaults.icon;
        if (removed)
            return std::nullopt;
        const auto data = valueOf<QByteArray>(value);
        if (!data)
            return wrongType(id, name, value, "ay");
        if (data->isEmpty())
            return std::nullopt;
        const auto image = decodedIcon(*data);
        if (!image)
            return DBusMenuEntry::tr("entry %1: icon-data of %2 bytes is no image of at most %3 x %3 pixels "
                                     "within %4 bytes; no icon is shown")
                .arg(id)
                .arg(data->size())
                .arg(largestIconSide)
                .arg(largestIconData);
        icon = *image;
        return std::nullopt;
    }
    if (name == u"toggle-type") {
        toggle = defaults.toggle;
        if (removed || string == u"")
            return std::nullopt;
        if (string == u"checkmark" || string == u"radio") {
            toggle = *string == u"radio" ? Toggle::Radio : Toggle::Checkmark;
            return std::nullopt;
        }
        return string ? unknownValue(id, name, *string) : wrongType(id, name, value, "s");
    }
    if (name == u"toggle-state") {
        const auto state = valueOf<int>(value);
        // An empty `state` equals neither number, so a removed or wrongly typed property becomes
        // Indeterminate, the default; so does any other int, such as 2, without a report.
        toggleState = state == 0 ? ToggleState::Off
            : state == 1         ? ToggleState::On
                                 : ToggleState::Indeterminate;
        return removed || state ? std::nullopt : std::optional(wrongType(id, name, value, "i"));
    }
    if (name == u"children-display") {
        opensSubmenu = string == u"submenu";
        if (removed || opensSubmenu || string == u"")
            return std::nullopt;
        return string ? unknownValue(id, name, *string) : wrongType(id, name, value, "s");
    }
    return std::nullopt;
}

// Walks the label once, looking one character ahead. "_Save & _quit__now" becomes "&Save &&
// quit_now": the first mark turns into &, the literal & is doubled, the second mark is dropped and
// the double underscore shrinks to one. A mark right before & is dropped too, since "&&&" would
// read as a literal & and a mnemonic. A single underscore at the very end marks nothing and is
// kept.
QString DBusMenuEntry::qtLabel() const
{
    QString text;
    text.reserve(label.size() + 1);
    bool hasMnemonic = false;
    for (qsizetype i = 0; i < label.size(); ++i) {
        const QChar c = label[i];
        if (c == u'&') {
            text += QStringLiteral("&&");
        } else if (c != u'_' || i + 1 == label.size()) {
            text += c;
        } else if (label[i + 1] == u'_') {
            text += u'_';
            ++i;
        } else if (!hasMnemonic && label[i + 1] != u'&') {
            // Only the first mark counts; later ones are dropped, as the toolkits that write them do.
            text += u'&';
            hasMnemonic = true;
        }
    }
    return text;
}

} // namespace tuckbay::xdg
