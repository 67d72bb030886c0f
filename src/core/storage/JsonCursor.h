#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace tuckbay {

// Reads JSON text front to back without building a tree, for a caller that knows the document's shape.
// It accepts only what it can read exactly as QJsonDocument would: plain RFC 8259 JSON in valid UTF-8,
// integers that fit 64 bits. At anything else (a raw control character or U+FEFF in a string, an escape
// Qt reads loosely, an integer with a fraction or an exponent, deep nesting) it gives up, and every later
// call fails, so that the caller can leave the document to Qt's reader.
class JsonCursor final {
public:
    explicit JsonCursor(QByteArrayView json)
        : m_next(json.begin())
        , m_end(json.end())
    {
    }

    bool failed() const { return m_failed; }

    // Enters the object that comes next.
    bool beginObject();
    // In an object: reads the next member's key and its colon. False at the end of the object, which it
    // leaves, or on failure.
    bool nextKey(QString& key);
    // The same for a key of plain ASCII, given as a view of the text itself; any other key fails.
    bool nextPlainKey(QLatin1StringView& key);

    bool readString(QString& text);
    std::optional<qint64> readInteger();
    // Reads a null if one comes next.
    bool skipNull();
    // Passes over the next value, whatever it is, and gives its text.
    std::optional<QByteArrayView> skipValue();
    // Nothing but whitespace is left.
    bool atEnd();

private:
    bool fail();
    void skipWhitespace();
    bool beginMember();
    bool consume(char expected);
    bool consumeIf(char expected);
    bool consumeWord(QLatin1StringView word);
    bool readEscape(QString& text);
    bool skipNested(int depth);
    bool skipNumber();

    const char* m_next;
    const char* m_end;
    // A comma must separate the value just read from the next member.
    bool m_afterValue = false;
    bool m_failed = false;
};

} // namespace tuckbay
