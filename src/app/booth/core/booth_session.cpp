/*
 * Turns booth sessions into JSON records and back, and builds the names of their folders. Times
 * are written as local text and come back as local times, and absent optional values are written
 * as null rather than left out. Reading is strict about the name and folder, without which a
 * session is useless, and lenient about times and the shot count. A new folder name comes from
 * sessionName, and uniqueName then numbers it if it is taken.
 */
#include "booth/core/booth_session.h"

#include "base/json_read.h"
#include "base/safe_name.h"

#include <algorithm>
#include <climits>

namespace lumivare {

namespace {

QString timeText(const QDateTime &time)
{
    return time.toLocalTime().toString(Qt::ISODateWithMs);
}

// Gives none for a missing key, a value that is no string or an unreadable time, so the caller
// chooses the fallback.
std::optional<QDateTime> readTime(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // Text without a zone is read as local already; text with an offset or "Z" is converted here.
    return time.toLocalTime();
}

json::Value textOrNull(const std::optional<QString> &text)
{
    return text ? json::Value(*text) : json::Value(nullptr);
}

} // namespace

json::Object BoothSession::toJson() const
{
    json::Object object;
    object.add(QStringLiteral("name"), name);
    object.add(QStringLiteral("started"), timeText(started));
    object.add(QStringLiteral("folder"), folder);
    object.add(QStringLiteral("driveFolderId"), textOrNull(driveFolderId));
    object.add(QStringLiteral("shareLink"), textOrNull(shareLink));
    object.add(QStringLiteral("finished"), finished ? json::Value(timeText(*finished)) : json::Value(nullptr));
    object.add(QStringLiteral("shots"), shots);
    object.add(QStringLiteral("orderId"), textOrNull(orderId));
    return object;
}

BoothSession BoothSession::fromJson(const QJsonObject &object, const QDateTime &now)
{
    BoothSession session;
    // Throws for a missing or null value, naming the key, so no half-filled session is returned.
    const auto required = [&object](QStringView key) {
        const std::optional<QString> text = json::readText(object, key);
        if (!text)
            throw json::TypeError(QStringLiteral("A booth session has no \"%1\"").arg(key));
        return *text;
    };
    session.name = required(u"name");
    session.folder = required(u"folder");
    session.started = readTime(object, u"started").value_or(now.toLocalTime());
    session.finished = readTime(object, u"finished");
    session.driveFolderId = json::readText(object, u"driveFolderId");
    session.shareLink = json::readText(object, u"shareLink");
    // Clamped before the narrowing: 3000000000 becomes 2147483647 instead of wrapping to a
    // negative count.
    session.shots = int(std::clamp<qint64>(json::readInteger(object, u"shots").value_or(0), INT_MIN, INT_MAX));
    session.orderId = json::readText(object, u"orderId");
    return session;
}

// The name stops at the minute, so two sessions started in the same minute with the same label get
// equal names. 9:07 becomes "09.07", as a colon is not allowed in Windows file names.
QString sessionName(const QDateTime &started, const std::optional<QString> &label)
{
    const QDateTime local = started.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    QString name = QStringLiteral("%1-%2-%3 %4.%5")
                       .arg(date.year())
                       .arg(date.month(), 2, 10, QLatin1Char('0'))
                       .arg(date.day(), 2, 10, QLatin1Char('0'))
                       .arg(time.hour(), 2, 10, QLatin1Char('0'))
                       .arg(time.minute(), 2, 10, QLatin1Char('0'));
    const QString safe = safeName(label.value_or(QString()));
    if (!safe.isEmpty())
        name += QStringLiteral(" \u2013 ") + safe;
    return name;
}

QString uniqueName(const QString &name, const std::function<bool(const QString &)> &taken)
{
    if (!taken(name))
        return name;
    // Ends only when taken answers false: with "A" and "A (2)" taken, the result is "A (3)".
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace lumivare
