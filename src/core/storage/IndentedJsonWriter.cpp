/*
 * Appends JSON text to one growing byte array, placing commas, line breaks and indentation as it
 * goes. Each key and value first passes through beginValue(), which consults a stack with one flag
 * per open container to choose the separator. Begin and end calls must pair up, and inside an
 * object a key() must come before each value. Only room() advances m_written, which marks where
 * the text ends and the spare bytes begin.
 */
#include "core/storage/IndentedJsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace tuckbay {

namespace {

    constexpr int indentWidth = 4;

    bool isPlainAscii(char16_t c)
    {
        return c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\';
    }

} // namespace

void IndentedJsonWriter::beginObject()
{
    open('{');
}

void IndentedJsonWriter::endObject()
{
    close('}');
}

void IndentedJsonWriter::beginArray()
{
    open('[');
}

void IndentedJsonWriter::endArray()
{
    close(']');
}

void IndentedJsonWriter::key(const QString& name)
{
    beginValue();
    string(name);
    put(": ");
    // Makes the next beginValue() return at once, so the value stays on the key's line.
    m_afterKey = true;
}

void IndentedJsonWriter::key(QLatin1StringView plainName)
{
    Q_ASSERT(
        std::all_of(plainName.begin(), plainName.end(), [](char c) { return isPlainAscii(char16_t(c)); }));
    beginValue();
    put('"');
    put(plainName);
    put("\": ");
    m_afterKey = true;
}

void IndentedJsonWriter::value(const QString& text)
{
    beginValue();
    string(text);
}

void IndentedJsonWriter::value(qint64 number)
{
    beginValue();
    // The longest qint64, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    put(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
}

void IndentedJsonWriter::value(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        beginObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            key(member.key());
            this->value(member.value());
        }
        endObject();
        return;
    }
    case QJsonValue::Array:
        beginArray();
        for (const QJsonValue& element : value.toArray())
            this->value(element);
        endArray();
        return;
    case QJsonValue::String:
        this->value(value.toString());
        return;
    case QJsonValue::Double:
        // Qt prints a number as an integer or as the shortest double depending on how its containers
        // store it, so Qt prints it here too.
        beginValue();
        // Printed as the sole element of an array, 1.5 comes back as [1.5]; taking one byte off
        // each end leaves the number.
        put(QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).chopped(1).sliced(1));
        return;
    case QJsonValue::Bool:
        beginValue();
        put(value.toBool() ? "true" : "false");
        return;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        beginValue();
        put("null");
        return;
    }
}

void IndentedJsonWriter::beginValue()
{
    if (std::exchange(m_afterKey, false) || m_openHasContent.empty())
        return;
    // The first element needs no separator, since open() has already ended the line. In [1, 2]
    // only the 2 is preceded by a comma and a line break.
    if (m_openHasContent.back())
        put(",\n");
    m_openHasContent.back() = true;
    indent();
}

void IndentedJsonWriter::open(char bracket)
{
    beginValue();
    put(bracket);
    put('\n');
    // Pushed after beginValue(), which must indent the bracket at the outer level and mark the
    // outer container as filled.
    m_openHasContent.push_back(false);
}

void IndentedJsonWriter::close(char bracket)
{
    // An empty container still has the line break from open(), so it becomes a bracket, a line
    // break and the closing bracket.
    if (m_openHasContent.back())
        put('\n');
    // Popped before indent(), so the closing bracket lines up with the line that opened it.
    m_openHasContent.pop_back();
    indent();
    put(bracket);
    if (m_openHasContent.empty())
        put('\n');
}

void IndentedJsonWriter::indent()
{
    const qsizetype width = qsizetype(m_openHasContent.size()) * indentWidth;
    std::memset(room(width), ' ', std::size_t(width));
}

void IndentedJsonWriter::reserve(qsizetype bytes)
{
    // Resized rather than reserved, because room() measures the array's size, not its capacity.
    if (bytes > m_json.size())
        m_json.resize(bytes);
}

QByteArray IndentedJsonWriter::take()
{
    m_json.truncate(m_written);
    m_written = 0;
    return std::move(m_json);
}

// The next `bytes` bytes, counted as written: the caller fills them. The array grows in large steps, and
// resize() leaves the new bytes uninitialised.
char* IndentedJsonWriter::room(qsizetype bytes)
{
    if (m_json.size() - m_written < bytes)
        m_json.resize(std::max(m_json.size() * 2, m_written + bytes + 4096));
    // Read after the resize, which may move the array; a later call can make this pointer stale.
    char* const start = m_json.data() + m_written;
    m_written += bytes;
    return start;
}

void IndentedJsonWriter::put(const char* bytes, qsizetype count)
{
    std::memcpy(room(count), bytes, std::size_t(count));
}

// As Qt escapes: the two-character escapes JSON has, \u00XX for other control characters, UTF-8 for the
// rest, and \uXXXX for a surrogate without its other half, which UTF-8 cannot carry.
void IndentedJsonWriter::string(const QString& text)
{
    put('"');
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype plain = 0; // most text is plain ASCII, copied byte for byte
    while (plain < text.size() && isPlainAscii(units[plain]))
        ++plain;
    std::copy(units, units + plain, room(plain));

    for (qsizetype i = plain; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isPlainAscii(c)) {
            put(char(c));
            continue;
        }
        switch (c) {
        case u'"':
            put("\\\"");
            continue;
        case u'\\':
            put("\\\\");
            continue;
        case u'\b':
            put("\\b");
            continue;
        case u'\f':
            put("\\f");
            continue;
        case u'\n':
            put("\\n");
            continue;
        case u'\r':
            put("\\r");
            continue;
        case u'\t':
            put("\\t");
            continue;
        }
        // Needs both halves side by side; a high surrogate at the very end of the text counts as
        // alone.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (c < 0x20 || (QChar::isSurrogate(c) && !pair)) {
            put("\\u" + QByteArray::number(int(c), 16).rightJustified(4, '0'));
        } else {
            put(QStringView(text).sliced(i, pair ? 2 : 1).toUtf8());
            // Steps over the low half, which would otherwise be seen as a lone surrogate on the
            // next round.
            i += pair ? 1 : 0;
        }
    }
    put('"');
}

} // namespace tuckbay
