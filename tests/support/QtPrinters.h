#pragma once

#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <ostream>

// Readable failure messages for the Qt values these tests compare.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QJsonValue& value, std::ostream* out)
{
    *out << QJsonDocument::fromVariant(QVariantList { value.toVariant() })
                .toJson(QJsonDocument::Compact)
                .toStdString();
}
