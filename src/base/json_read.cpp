/*
 * Reads single members of a JSON object with a strict type check. The readers that answer an
 * optional share one path: present sorts out missing and null values, a type mismatch throws
 * through fail with the key in the message, and only then is the value converted. readTrue stands
 * apart and never throws.
 */
#include "base/json_read.h"

#include <QJsonArray>
#include <QVariant>

#include <cmath>
#include <limits>

namespace lumivare::json {

namespace {

// The value under the key, or nothing when it is missing or null.
std::optional<QJsonValue> present(const QJsonObject &object, QStringView key)
{
    // A missing key comes back as an undefined value, not as null, so both are tested.
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

[[noreturn]] void fail(QStringView key, const char *expected)
{
    throw TypeError(QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(expected)));
}

} // namespace

std::optional<double> readReal(const QJsonObject &object, QStringView key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isDouble())
        fail(key, "a number");
    return value->toDouble();
}

std::optional<qint64> readInteger(const QJsonObject &object, QStringView key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isDouble())
        fail(key, "a number");
    // Qt keeps a whole number of the text as a 64-bit integer; anything else arrives as a real.
    const QVariant number = value->toVariant();
    // Taken as an integer, 9007199254740993 keeps its last digit, which a double would lose.
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    // 2.7 becomes 2 and -2.7 becomes -2.
    const double real = std::trunc(value->toDouble());
    if (std::isnan(real))
        fail(key, "a number");
    // 2^63 is exact as a double, while the largest qint64 is not. It is one too many, hence >=
    // above; -2^63 itself still fits, hence < below. Without these checks the cast would be
    // undefined for a value such as 1e30.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (real >= limit)
        return std::numeric_limits<qint64>::max();
    if (real < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(real);
}

bool readTrue(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    // A missing key gives an undefined value, which is not a bool, so the answer is false.
    return value.isBool() && value.toBool();
}

std::optional<QString> readText(const QJsonObject &object, QStringView key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        fail(key, "a text");
    return value->toString();
}

std::optional<QList<double>> readReals(const QJsonObject &object, QStringView key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isArray())
        fail(key, "an array");
    const QJsonArray array = value->toArray();
    QList<double> reals;
    reals.reserve(array.size());
    // One wrong element fails the whole read, so no shortened list gets out. An empty array gives
    // an empty list, not nothing.
    for (const QJsonValue item : array) {
        if (!item.isDouble())
            fail(key, "an array of numbers");
        reals.append(item.toDouble());
    }
    return reals;
}

std::optional<QJsonObject> readObject(const QJsonObject &object, QStringView key)
{
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isObject())
        fail(key, "an object");
    return value->toObject();
}

} // namespace lumivare::json
