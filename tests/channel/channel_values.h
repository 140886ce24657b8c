/*
 * Compares two QVariant trees, turns such trees into short text and builds byte arrays from hex
 * text. The comparison and the text form both switch on the stored meta type and call themselves
 * again for the items of lists and maps. The overload at the end hands the text form to GoogleTest
 * for its failure messages.
 */
#pragma once
// Strict comparison and readable printing of codec values for the channel tests. QVariant's own
// == compares numbers across types (int 1 == qint64 1) and NaN != NaN; a round trip must keep the
// exact type and bits.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

namespace lumivare::testing {

inline bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType())
        return false;
    switch (a.metaType().id()) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // The bytes decide: two NaNs match only with the same payload, and 0.0 differs from -0.0
        // by its sign bit.
        return std::memcmp(&x, &y, sizeof x) == 0; // NaN and -0.0 included
    }
    case QMetaType::QString:
        return a.toString() == b.toString();
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!sameValue(x[i], y[i]))
                return false;
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        // QMap returns its keys sorted, so equal lists mean equal key sets. Without this check a
        // key missing in y would read as an invalid QVariant and match a null in x.
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            if (!sameValue(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

inline std::string describe(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
        return "null";
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Int:
        return "int32 " + std::to_string(v.toInt());
    case QMetaType::LongLong:
        return "int64 " + std::to_string(v.toLongLong());
    case QMetaType::Double:
        return "double " + std::to_string(v.toDouble());
    case QMetaType::QString:
        // Only the first 40 QChars are shown, so two long strings that differ later print alike.
        return '"' + v.toString().left(40).toStdString() + '"';
    case QMetaType::QByteArray:
        return "bytes(" + std::to_string(v.toByteArray().size()) + ")";
    case QMetaType::QVariantList: {
        std::string out = "[";
        for (const QVariant &item : v.toList())
            out += describe(item) + ", ";
        return out + "]";
    }
    case QMetaType::QVariantMap: {
        std::string out = "{";
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out += it.key().toStdString() + ": " + describe(it.value()) + ", ";
        return out + "}";
    }
    default:
        return std::string("QVariant<") + v.typeName() + ">";
    }
}

inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

} // namespace lumivare::testing

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QVariant, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << lumivare::testing::describe(v);
}
QT_END_NAMESPACE
