// Writes the pseudo-locale catalogue from the English one: every text accented and made 40 % longer, so
// that a text which skipped translation shows plain, and one without room for a longer language shows cut.
// Placeholders (%1, %n, %L1), mnemonics (&File, &&) and markup (<b>, &amp;) stay as they are.
//
//   tuckbay-pseudo-catalogue tuckbay_en.ts tuckbay_pseudo.ts

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Each letter with the accented letter that stands for it; the test that looks for untranslated texts
// recognises these.
const QHash<QChar, QChar>& accents()
{
    static const QHash<QChar, QChar> table = [] {
        const QString plain = QStringLiteral("aeiouycnszAEIOUYCNSZ");
        const QString accented = QStringLiteral("áéíóúýçñšžÁÉÍÓÚÝÇÑŠŽ");
        QHash<QChar, QChar> pairs;
        for (qsizetype i = 0; i < plain.size(); ++i)
            pairs.insert(plain[i], accented[i]);
        return pairs;
    }();
    return table;
}

// How many characters at `at` belong to a placeholder, a mnemonic or markup, which stay as they are.
qsizetype untouchedLength(const QString& text, qsizetype at)
{
    const QChar c = text[at];
    const qsizetype rest = text.size() - at;
    if (c == u'%' && rest > 1) {
        qsizetype end = at + 1;
        if (text[end] == u'L' && rest > 2)
            ++end;
        if (text[end] == u'n') // %n, %Ln
            return end + 1 - at;
        while (end < text.size() && text[end].isDigit()) // %1, %L1, %12
            ++end;
        return end - at > 1 && text[end - 1].isDigit() ? end - at : 0;
    }
    if (c == u'<') { // a tag
        const qsizetype close = text.indexOf(u'>', at);
        return close < 0 ? 0 : close + 1 - at;
    }
    if (c == u'&' && rest > 1) {
        const qsizetype semicolon = text.indexOf(u';', at);
        if (semicolon > at + 1 && semicolon - at <= 8) { // an entity: &amp; &nbsp; &#8230;
            const QString name = text.mid(at + 1, semicolon - at - 1);
            if (std::all_of(
                    name.cbegin(), name.cend(), [](QChar n) { return n.isLetterOrNumber() || n == u'#'; }))
                return semicolon + 1 - at;
        }
        return 2; // the mnemonic's letter, or && for a plain ampersand
    }
    return 0;
}

QString pseudo(const QString& text)
{
    constexpr qsizetype wordLength = 6;
    QString out;
    qsizetype letters = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype kept = untouchedLength(text, i)) {
            out += text.mid(i, kept);
            i += kept;
            continue;
        }
        out += accents().value(text[i], text[i]);
        ++letters;
        ++i;
    }
    if (letters == 0)
        return text;
    // 40 % longer, in words of tildes, which a long text can wrap between as between its own words.
    for (qsizetype padding = qsizetype(std::ceil(letters * 0.4)); padding > 0; padding -= wordLength + 1)
        out += u' ' + QString(std::clamp<qsizetype>(padding - 1, 1, wordLength), u'~');
    return out;
}

// Copies the catalogue, each message's translation (or each plural form) replaced by the pseudo text of
// the English one, or of the source where the English catalogue leaves it to the source.
bool convert(QXmlStreamReader& in, QXmlStreamWriter& out)
{
    QString source;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.name() == u"TS") {
            out.writeStartElement(QStringLiteral("TS"));
            out.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
            out.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
            continue;
        }
        if (in.isStartElement() && in.name() == u"source") {
            source = in.readElementText();
            out.writeTextElement(QStringLiteral("source"), source);
            continue;
        }
        if (in.isStartElement() && in.name() == u"translation") {
            out.writeStartElement(QStringLiteral("translation"));
            // A plural message's forms follow as elements; a plain one holds text only.
            QString text;
            bool numerus = false;
            while (!(in.readNext() == QXmlStreamReader::EndElement && in.name() == u"translation")) {
                if (in.hasError())
                    return false;
                if (in.isCharacters())
                    text += in.text();
                if (in.isStartElement() && in.name() == u"numerusform") {
                    numerus = true;
                    const QString form = in.readElementText();
                    out.writeTextElement(
                        QStringLiteral("numerusform"), pseudo(form.isEmpty() ? source : form));
                }
            }
            if (!numerus)
                out.writeCharacters(pseudo(text.trimmed().isEmpty() ? source : text));
            out.writeEndElement();
            continue;
        }
        if (in.isStartElement()) {
            out.writeStartElement(in.name().toString());
            out.writeAttributes(in.attributes());
        } else if (in.isEndElement())
            out.writeEndElement();
        else if (in.isCharacters() && !in.isWhitespace())
            out.writeCharacters(in.text().toString());
    }
    return !in.hasError();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s english.ts pseudo.ts\n", argv[0]);
        return 2;
    }
    QFile english(QString::fromLocal8Bit(argv[1]));
    QSaveFile pseudoFile(QString::fromLocal8Bit(argv[2]));
    if (!english.open(QIODevice::ReadOnly) || !pseudoFile.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tuckbay-pseudo-catalogue: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    QXmlStreamReader in(&english);
    QXmlStreamWriter out(&pseudoFile);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    if (!convert(in, out)) {
        std::fprintf(stderr, "tuckbay-pseudo-catalogue: %s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    out.writeEndDocument();
    return pseudoFile.commit() ? 0 : 1;
}
