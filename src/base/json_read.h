#pragma once
// Typed reading of parsed JSON (QJsonDocument). QJsonValue's getters quietly answer a default
// for a value of another type; these answer nothing for a missing or null value and throw
// TypeError for a value of the wrong type, so a damaged record is never read as a default one.

#include "base/errors.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare::json {

// A JSON value of another type than the reader expects.
class TypeError : public Error {
public:
    using Error::Error;
};

// A number (integer or real) as a real.
std::optional<double> readReal(const QJsonObject &object, QStringView key);
// A number as an integer; a real is truncated toward zero (and held to the 64-bit range).
std::optional<qint64> readInteger(const QJsonObject &object, QStringView key);
// True only for the literal true; any other value, of any type, is false.
bool readTrue(const QJsonObject &object, QStringView key);
std::optional<QString> readText(const QJsonObject &object, QStringView key);
// An array of numbers, as reals in order; a non-number element (null included) is a TypeError.
std::optional<QList<double>> readReals(const QJsonObject &object, QStringView key);
std::optional<QJsonObject> readObject(const QJsonObject &object, QStringView key);

} // namespace lumivare::json
