/*
 * Reads JSON straight from a byte range, with m_next moving towards m_end and the caller asking
 * for what it expects. After beginObject(), the caller takes keys until a key call returns false,
 * reading or skipping the value after each. That false can mean the end of the object or an error;
 * an error sets m_failed and moves to the end, so atEnd() tells them apart once the document is
 * read. The calls share m_afterValue, which says whether a comma is due before the next member.
 */
#include "core/storage/JsonCursor.h"

#include <QStringDecoder>
#include <charconv>

using namespace Qt::Literals::StringLiterals;

namespace tuckbay {

namespace {

    // Deeper values are rare enough in a layout to leave to Qt.
    constexpr int maxDepth = 64;

    bool isDigit(char c)
    {
        return c >= '0' && c <= '9';
    }

    std::optional<char16_t> hexDigit(char c)
    {
        if (isDigit(c))
            return char16_t(c - '0');
        if (c >= 'a' && c <= 'f')
            return char16_t(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return char16_t(c - 'A' + 10);
        return std::nullopt;
    }

    // False where Qt's reader could answer otherwise: it drops a byte order mark at the start of a string,
    // and refuses invalid UTF-8.
    bool appendUtf8(QString& text, QByteArrayView utf8)
    {
        if (utf8.contains("\xEF\xBB\xBF"))
            return false;
        // Stateless makes a sequence cut short at the end of the run an error at once, instead of
        // holding it back for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        text += decoder(utf8);
        return !decoder.hasError();
    }

} // namespace

bool JsonCursor::beginObject()
{
    if (!consume('{'))
        return false;
    m_afterValue = false;
    return true;
}

bool JsonCursor::nextKey(QString& key)
{
    if (!beginMember() || !readString(key) || !consume(':'))
        return false;
    // readString() marked the key as a finished value; the comma is due only after the member's
    // own value.
    m_afterValue = false;
    return true;
}

bool JsonCursor::nextPlainKey(QLatin1StringView& key)
{
    if (!beginMember() || !consume('"'))
        return false;
    const char* start = m_next;
    while (m_next != m_end && *m_next != '"') {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second. An escaped or non-ASCII key is therefore an error
        // here, even though nextKey() can take it.
        if (*m_next < 0x20 || *m_next > 0x7e || *m_next == '\\')
            return fail();
        ++m_next;
    }
    key = QLatin1StringView(start, m_next);
    if (!consume('"') || !consume(':'))
        return false;
    m_afterValue = false;
    return true;
}

bool JsonCursor::readString(QString& text)
{
    if (!consume('"'))
        return false;
    text.clear();
    for (;;) {
        // A run reaches to the next quote or backslash, so ab\ncd is read as ab, an escape and cd.
        const char* run = m_next;
        bool ascii = true;
        while (m_next != m_end && *m_next != '"' && *m_next != '\\') {
            const auto byte = uchar(*m_next);
            if (byte < 0x20)
                return fail();
            ascii = ascii && byte < 0x80;
            ++m_next;
        }
        if (m_next == m_end)
            return fail();
        const QByteArrayView runText(run, m_next);
        if (ascii && text.isEmpty())
            text = QString::fromLatin1(runText);
        else if (ascii)
            text += QLatin1StringView(runText);
        else if (!appendUtf8(text, runText))
            return fail();
        if (*m_next++ == '"')
            break;
        if (!readEscape(text))
            return false;
    }
    m_afterValue = true;
    return true;
}

bool JsonCursor::readEscape(QString& text)
{
    static constexpr std::pair<char, char16_t> simpleEscapes[] = { { '"', u'"' }, { '\\', u'\\' },
        { '/', u'/' }, { 'b', u'\b' }, { 'f', u'\f' }, { 'n', u'\n' }, { 'r', u'\r' }, { 't', u'\t' } };
    if (m_next == m_end)
        return fail();
    const char escape = *m_next++;
    for (const auto& [written, meant] : simpleEscapes) {
        if (escape == written) {
            text += QChar(meant);
            return true;
        }
    }
    if (escape != 'u')
        return fail();
    // Each escape is one UTF-16 code unit, a lone surrogate included, as Qt reads it.
    char16_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        const auto digit = m_next == m_end ? std::nullopt : hexDigit(*m_next++);
        if (!digit)
            return fail();
        unit = char16_t(unit * 16 + *digit);
    }
    text += QChar(unit);
    return true;
}

std::optional<qint64> JsonCursor::readInteger()
{
    skipWhitespace();
    const char* start = m_next;
    if (!skipNumber())
        return std::nullopt;
    const QByteArrayView number(start, m_next);
    qint64 value = 0;
    // from_chars() would read 1.5 as 1 and report success, so fractions and exponents are refused
    // first, 1e3 included. A number beyond qint64 is refused by from_chars() itself.
    if (number.contains('.') || number.contains('e') || number.contains('E')
        || std::from_chars(start, m_next, value).ec != std::errc()) {
        fail();
        return std::nullopt;
    }
    m_afterValue = true;
    return value;
}

bool JsonCursor::skipNull()
{
    skipWhitespace();
    // A mismatch is no error: the position stays on the value, so that the caller can read it as
    // something else.
    if (m_failed || !QByteArrayView(m_next, m_end).startsWith("null"))
        return false;
    m_next += 4;
    m_afterValue = true;
    return true;
}

std::optional<QByteArrayView> JsonCursor::skipValue()
{
    skipWhitespace();
    const char* start = m_next;
    if (!skipNested(0))
        return std::nullopt;
    m_afterValue = true;
    return QByteArrayView(start, m_next);
}

bool JsonCursor::atEnd()
{
    skipWhitespace();
    // fail() also leaves the position at the end, so the flag must be checked as well.
    return !m_failed && m_next == m_end;
}

bool JsonCursor::fail()
{
    m_failed = true;
    m_next = m_end;
    return false;
}

void JsonCursor::skipWhitespace()
{
    while (m_next != m_end && (*m_next == ' ' || *m_next == '\n' || *m_next == '\r' || *m_next == '\t'))
        ++m_next;
}

// Before a member: false at the end of the object, which it leaves.
bool JsonCursor::beginMember()
{
    skipWhitespace();
    if (m_next != m_end && *m_next == '}') {
        ++m_next;
        // The closed object is itself the value of the member around it, so one flag serves nested
        // objects without a stack.
        m_afterValue = true;
        return false;
    }
    // A trailing comma as in {"a":1,} passes here and fails when the key is read, since } is no
    // quote.
    return !m_afterValue || consume(',');
}

bool JsonCursor::consume(char expected)
{
    skipWhitespace();
    if (m_next == m_end || *m_next != expected)
        return fail();
    ++m_next;
    return true;
}

// Exactly there, without whitespace before it.
bool JsonCursor::consumeIf(char expected)
{
    if (m_next == m_end || *m_next != expected)
        return false;
    ++m_next;
    return true;
}

bool JsonCursor::consumeWord(QLatin1StringView word)
{
    if (!QByteArrayView(m_next, m_end).startsWith(QByteArrayView(word.data(), word.size())))
        return fail();
    m_next += word.size();
    return true;
}

// Validates as it goes, so that the value's text ends where Qt's reader would end it.
bool JsonCursor::skipNested(int depth)
{
    skipWhitespace();
    // The outermost value has depth 0, so depth 64 is still read and 65 is an error, however valid
    // the JSON.
    if (depth > maxDepth || m_next == m_end)
        return fail();
    switch (*m_next) {
    case '{':
    case '[': {
        const bool isObject = *m_next++ == '{';
        const char close = isObject ? '}' : ']';
        skipWhitespace();
        if (m_next != m_end && *m_next == close) {
            ++m_next;
            return true;
        }
        QString key;
        // A comma demands another element: in [1,] the bracket falls through to skipNumber(),
        // which finds no digit.
        do {
            if (isObject && (!readString(key) || !consume(':')))
                return false;
            if (!skipNested(depth + 1))
                return false;
            skipWhitespace();
        } while (consumeIf(','));
        return consume(close);
    }
    case '"': {
        QString text;
        return readString(text);
    }
    case 't':
        return consumeWord("true"_L1);
    case 'f':
        return consumeWord("false"_L1);
    case 'n':
        return consumeWord("null"_L1);
    default:
        return skipNumber();
    }
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool JsonCursor::skipNumber()
{
    const auto skipDigits = [this] {
        const char* start = m_next;
        while (m_next != m_end && isDigit(*m_next))
            ++m_next;
        return m_next - start;
    };
    consumeIf('-');
    const char* integer = m_next;
    const auto integerDigits = skipDigits();
    // 0 and -0 pass, 012 does not.
    if (integerDigits == 0 || (integerDigits > 1 && *integer == '0'))
        return fail();
    if (consumeIf('.') && skipDigits() == 0)
        return fail();
    if (consumeIf('e') || consumeIf('E')) {
        if (!consumeIf('+'))
            consumeIf('-');
        if (skipDigits() == 0)
            return fail();
    }
    // Stops at the first byte that does not belong: 12abc counts as 12, and abc is left to the
    // next call.
    return true;
}

} // namespace tuckbay
