#include "core/storage/IndentedJsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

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
    m_json += ": ";
    m_afterKey = true;
}

void IndentedJsonWriter::key(QLatin1StringView plainName)
{
    Q_ASSERT(
        std::all_of(plainName.begin(), plainName.end(), [](char c) { return isPlainAscii(char16_t(c)); }));
    beginValue();
    m_json += '"';
    m_json += plainName;
    m_json += "\": ";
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
    m_json += QByteArray::number(number);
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
        m_json += QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).chopped(1).sliced(1);
        return;
    case QJsonValue::Bool:
        beginValue();
        m_json += value.toBool() ? "true" : "false";
        return;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        beginValue();
        m_json += "null";
        return;
    }
}

void IndentedJsonWriter::beginValue()
{
    if (std::exchange(m_afterKey, false) || m_openHasContent.empty())
        return;
    if (m_openHasContent.back())
        m_json += ",\n";
    m_openHasContent.back() = true;
    indent();
}

void IndentedJsonWriter::open(char bracket)
{
    beginValue();
    m_json += bracket;
    m_json += '\n';
    m_openHasContent.push_back(false);
}

void IndentedJsonWriter::close(char bracket)
{
    if (m_openHasContent.back())
        m_json += '\n';
    m_openHasContent.pop_back();
    indent();
    m_json += bracket;
    if (m_openHasContent.empty())
        m_json += '\n';
}

void IndentedJsonWriter::indent()
{
    m_json.append(qsizetype(m_openHasContent.size()) * indentWidth, ' ');
}

// As Qt escapes: the two-character escapes JSON has, \u00XX for other control characters, UTF-8 for the
// rest, and \uXXXX for a surrogate without its other half, which UTF-8 cannot carry.
void IndentedJsonWriter::string(const QString& text)
{
    m_json += '"';
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype plain = 0; // most text is plain ASCII, copied byte for byte
    while (plain < text.size() && isPlainAscii(units[plain]))
        ++plain;
    const qsizetype start = m_json.size();
    m_json.resize(start + plain);
    std::copy(units, units + plain, m_json.data() + start);

    for (qsizetype i = plain; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isPlainAscii(c)) {
            m_json += char(c);
            continue;
        }
        switch (c) {
        case u'"':
            m_json += "\\\"";
            continue;
        case u'\\':
            m_json += "\\\\";
            continue;
        case u'\b':
            m_json += "\\b";
            continue;
        case u'\f':
            m_json += "\\f";
            continue;
        case u'\n':
            m_json += "\\n";
            continue;
        case u'\r':
            m_json += "\\r";
            continue;
        case u'\t':
            m_json += "\\t";
            continue;
        }
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (c < 0x20 || (QChar::isSurrogate(c) && !pair)) {
            m_json += "\\u" + QByteArray::number(int(c), 16).rightJustified(4, '0');
        } else {
            m_json += QStringView(text).sliced(i, pair ? 2 : 1).toUtf8();
            i += pair ? 1 : 0;
        }
    }
    m_json += '"';
}

} // namespace tuckbay
