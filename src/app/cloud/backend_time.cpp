#include "cloud/backend_time.h"

#include <QJsonObject>
#include <QVariant>

#include <cmath>

namespace lumivare {

namespace {

std::optional<QDateTime> fromMilliseconds(double ms)
{
    // Beyond this QDateTime cannot hold the moment (and a double no longer counts milliseconds).
    constexpr double limit = 8.64e15;
    if (!std::isfinite(ms) || std::abs(ms) > limit)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

std::optional<QDateTime> fromText(const QString &text)
{
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        // ISO 8601 allows a blank instead of the "T"; so does the backend.
        QString withT = text;
        if (withT.size() > 10 && withT[10] == u' ')
            withT[10] = u'T';
        moment = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

} // namespace

std::optional<QDateTime> backendTime(const QJsonValue &value)
{
    if (value.isString())
        return fromText(value.toString());
    if (value.isDouble()) {
        const QVariant number = value.toVariant();
        if (number.typeId() != QMetaType::LongLong)
            return std::nullopt; // a fractional count of milliseconds is no moment
        return fromMilliseconds(double(number.toLongLong()));
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (const char *key : {"_seconds", "seconds"}) {
            const QJsonValue seconds = object.value(QLatin1String(key));
            if (seconds.isDouble())
                return fromMilliseconds(std::round(seconds.toDouble() * 1000.0));
        }
    }
    return std::nullopt;
}

} // namespace lumivare
