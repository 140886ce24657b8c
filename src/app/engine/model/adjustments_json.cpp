// The JSON form of Adjustments: writing in field order and reading with type checks.
#include "engine/model/adjustments.h"
#include "engine/model/adjustments_each_field.h"

#include "base/json_read.h"

namespace lumivare {

namespace {

json::Object hslJson(const HslMap &map)
{
    json::Object object;
    for (HslBand band : kHslBands) {
        for (const HslEntry &entry : map) {
            if (entry.band != band)
                continue;
            if (!entry.shift.isNeutral())
                object.add(hslBandName(band), entry.shift.toJson());
            break;
        }
    }
    return object;
}

HslMap hslFromJson(const QJsonObject &object)
{
    HslMap map;
    for (HslBand band : kHslBands) {
        const QString name = hslBandName(band);
        if (const auto shift = json::readObject(object, name))
            map.append({band, HslAdjust::fromJson(*shift)});
    }
    return map;
}

// One writer and one reader per field type. A reader gets the field's default for a missing
// or null value; a value of the wrong type throws json::TypeError.

template <typename T>
json::Value jsonOf(const T &value)
{
    if constexpr (std::is_same_v<T, QList<double>>) {
        QList<double> plain = value;
        for (double &v : plain)
            v = plainZero(v);
        return json::Array::ofReals(plain);
    } else if constexpr (std::is_same_v<T, HslMap>) {
        return hslJson(value);
    } else if constexpr (std::is_same_v<T, CropRatio>) {
        return cropRatioName(value);
    } else if constexpr (adjustments_fields::isIntegerKind<T>) {
        return static_cast<qint64>(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return plainZero(value); // a -0.0 made by arithmetic anywhere never reaches the text
    } else {
        return value; // integers, truth values and texts as they are
    }
}

double readField(const QJsonObject &object, QStringView key, double fallback)
{
    return plainZero(json::readReal(object, key).value_or(fallback));
}

qint64 readField(const QJsonObject &object, QStringView key, qint64 fallback)
{
    return json::readInteger(object, key).value_or(fallback);
}

// Any integer is kept, a member's or not, so that the record writes back what it read.
template <typename Kind>
requires adjustments_fields::isIntegerKind<Kind> Kind readField(const QJsonObject &object, QStringView key,
                                                                Kind fallback)
{
    return static_cast<Kind>(readField(object, key, static_cast<qint64>(fallback)));
}

// Only the literal true is true: 1, "true" and anything else read as false.
bool readField(const QJsonObject &object, QStringView key, bool)
{
    return json::readTrue(object, key);
}

QList<double> readField(const QJsonObject &object, QStringView key, const QList<double> &fallback)
{
    QList<double> values = json::readReals(object, key).value_or(fallback);
    for (double &v : values)
        v = plainZero(v);
    return values;
}

HslMap readField(const QJsonObject &object, QStringView key, const HslMap &fallback)
{
    const auto map = json::readObject(object, key);
    return map ? hslFromJson(*map) : fallback;
}

// A crop that is not a text or names no ratio is the default, not a failure.
CropRatio readField(const QJsonObject &object, QStringView key, CropRatio fallback)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? cropRatioFromName(value.toString()).value_or(fallback) : fallback;
}

QString readField(const QJsonObject &object, QStringView key, const QString &fallback)
{
    return json::readText(object, key).value_or(fallback);
}

template <typename T>
bool isWritten(const AdjustmentsField<T> &field, const Adjustments &a)
{
    switch (field.writing) {
    case FieldWriting::always:
        return true;
    case FieldWriting::unlessDefault:
        return a.*field.member != Adjustments::defaults().*field.member; // a NaN is written
    case FieldWriting::withLut:
        return !a.lut.isEmpty();
    }
    return true;
}

} // namespace

json::Object Adjustments::toJson() const
{
    json::Object o;
    forEachAdjustmentsField([this, &o](const auto &field) {
        if (isWritten(field, *this))
            o.add(field.key.toString(), jsonOf(this->*field.member));
    });
    return o;
}

QByteArray Adjustments::toJsonText() const
{
    return json::write(toJson());
}

Adjustments Adjustments::fromJson(const QJsonObject &object)
{
    Adjustments a;
    forEachAdjustmentsField(
        [&object, &a](const auto &field) { a.*field.member = readField(object, field.key, defaults().*field.member); });
    return a;
}

} // namespace lumivare
