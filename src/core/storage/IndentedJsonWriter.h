#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <vector>

namespace tuckbay {

// Writes the very bytes that QJsonDocument::toJson(QJsonDocument::Indented) writes, straight from the
// values, so that a large document needs no Qt JSON tree first. QJsonObject keeps its members sorted by
// key, so the caller gives members in that order (QString's order, by UTF-16 code unit).
class IndentedJsonWriter final {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next value is this member's.
    void key(const QString& name);
    // The same for a name of printable ASCII without quotes or backslashes, which needs no escaping.
    void key(QLatin1StringView plainName);

    void value(const QString& text);
    void value(qint64 number);
    // Any value, a whole object or array included, as QJsonObject and QJsonArray would hold it.
    void value(const QJsonValue& value);

    // Room for the whole document, when its size can be told beforehand.
    void reserve(qsizetype bytes);
    // The document, once its outermost object or array is closed.
    QByteArray take();

private:
    // Separates and indents an array element; a member's value follows its key on the same line.
    void beginValue();
    void open(char bracket);
    void close(char bracket);
    void indent();
    void string(const QString& text);
    // Every byte goes through these. Qt's own appends check for sharing and growth on every call, which
    // was most of the cost of writing a large document.
    char* room(qsizetype bytes);
    void put(const char* bytes, qsizetype count);
    void put(QByteArrayView bytes) { put(bytes.data(), bytes.size()); }
    void put(char byte) { *room(1) = byte; }

    QByteArray m_json; // written bytes, then room for more
    qsizetype m_written = 0;
    std::vector<bool> m_openHasContent; // one per open object or array
    bool m_afterKey = false;
};

} // namespace tuckbay
