/*
 * Reads the backend's account answer into a BoothAccount and writes it back in the same JSON
 * shape, so the live answer and the stored text share one reader. fromText parses the text and
 * hands the object to fromJson; toText serialises what toJson builds. Reading is strict for the
 * named sections, where a wrong type throws json::TypeError, and lenient inside list elements,
 * where it falls back to a default. A key added to one direction must be added to the other, or
 * the value is lost once the account is stored and loaded again.
 */
#include "cloud/account/booth_account.h"

#include "base/json_read.h"
#include "cloud/device_link.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lumivare {

namespace {

// A missing section becomes an empty object, so the reads in fromJson find no fields and end in
// their defaults without testing for the section first.
QJsonObject objectOf(const QJsonObject &object, QStringView key)
{
    return json::readObject(object, key).value_or(QJsonObject());
}

// Missing and null both give none, which lets the caller pick the default. Nothing is converted: 1
// or "true" throws instead of counting as true.
std::optional<bool> readTruth(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        throw json::TypeError(QStringLiteral("\"%1\" is not a truth value").arg(key));
    return value.toBool();
}

// The elements of a list that are objects with a text "id"; a value that is not a list throws.
QList<QJsonObject> identified(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw json::TypeError(QStringLiteral("\"%1\" is not a list").arg(key));
    QList<QJsonObject> items;
    // Unfit elements are dropped without an error: of {"id": "a"}, {"id": 7} and "b", the first
    // alone is kept. An empty text id still passes, and so do repeated ids.
    for (const QJsonValue item : value.toArray())
        if (item.isObject() && item.toObject().value(u"id").isString())
            items.append(item.toObject());
    return items;
}

// Inside list elements a value of another type counts as missing.
QString textOr(const QJsonObject &object, QStringView key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

// The lenient counterpart of readTruth: for "shared": 1 it returns the fallback instead of
// throwing, so one odd element cannot make the whole account unreadable.
bool truthOr(const QJsonObject &object, QStringView key, bool fallback)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

} // namespace

json::Object StoreTheme::toJson() const
{
    return json::Object().add("id", id).add("name", name).add("kiosk", kiosk).add("guest", guest);
}

BoothAccount BoothAccount::fromJson(const QJsonObject &object)
{
    const QJsonObject kiosk = objectOf(object, u"kiosk");
    const QJsonObject account = objectOf(object, u"account");
    const QJsonObject studio = objectOf(object, u"studio");
    const QJsonObject drive = objectOf(object, u"drive");

    BoothAccount record;
    record.kioskName = json::readText(kiosk, u"name").value_or(QString());
    record.email = json::readText(account, u"email");
    record.name = json::readText(account, u"name");
    record.studioName = json::readText(studio, u"name").value_or(QString());
    record.driveConnected = readTruth(drive, u"connected").value_or(false);
    record.driveEmail = json::readText(drive, u"email");
    record.driveReady = readTruth(drive, u"ready").value_or(false);
    record.driveSetupUrl = json::readText(object, u"driveSetupUrl");
    // identified has already checked that the id is a text, so toString cannot hide a wrong type
    // here. The fallbacks in both loops match the member defaults of StudioTheme and StoreTheme;
    // keep them in step.
    for (const QJsonObject &theme : identified(object, u"themes"))
        record.themes.append(StudioTheme{theme.value(u"id").toString(), textOr(theme, u"name", QString()),
                                         truthOr(theme, u"shared", true)});
    for (const QJsonObject &theme : identified(object, u"themeStore"))
        record.themeStore.append(StoreTheme{theme.value(u"id").toString(), textOr(theme, u"name", QString()),
                                            truthOr(theme, u"kiosk", true), truthOr(theme, u"guest", false)});
    // Both ids or none: {"kiosk": "a"} without a guest id leaves themeInUse empty. A wrong type
    // here is ignored, unlike in the sections above.
    const QJsonValue inUse = object.value(u"themeInUse");
    if (inUse.isObject()) {
        const QJsonValue forKiosk = inUse.toObject().value(u"kiosk");
        const QJsonValue forGuest = inUse.toObject().value(u"guest");
        if (forKiosk.isString() && forGuest.isString())
            record.themeInUse = ThemeInUse{forKiosk.toString(), forGuest.toString()};
    }
    return record;
}

BoothAccount BoothAccount::fromText(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Cut-off text and valid JSON with a list at its top end in the same exception. Wrong field
    // types pass this test and throw from fromJson instead.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw json::TypeError(QStringLiteral("the stored account is not a JSON object"));
    return fromJson(document.object());
}

// The other fields keep their defaults. As driveReady is then false, KioskAccount::problem reports
// the Drive as not connected until a refresh replaces this record.
BoothAccount BoothAccount::fromApproval(const LinkApproval &approval)
{
    BoothAccount record;
    record.kioskName = approval.kioskName;
    record.email = approval.email;
    record.name = approval.name;
    return record;
}

json::Object BoothAccount::toJson() const
{
    json::Object out;
    out.add("kiosk", json::Object().add("name", kioskName));
    // Absent optional values are left out, not written as null or empty text, so they read back as
    // none. The name is written along with an email; without one the section is omitted.
    if (email) {
        json::Object account;
        account.add("email", *email);
        if (name)
            account.add("name", *name);
        out.add("account", std::move(account));
    }
    out.add("studio", json::Object().add("name", studioName));
    json::Object drive;
    drive.add("connected", driveConnected);
    if (driveEmail)
        drive.add("email", *driveEmail);
    drive.add("ready", driveReady);
    out.add("drive", std::move(drive));
    if (driveSetupUrl)
        out.add("driveSetupUrl", *driveSetupUrl);
    json::Array looks;
    for (const StudioTheme &theme : themes)
        looks.add(json::Object().add("id", theme.id).add("name", theme.name).add("shared", theme.shared));
    out.add("themes", std::move(looks));
    json::Array store;
    for (const StoreTheme &theme : themeStore)
        store.add(theme.toJson());
    out.add("themeStore", std::move(store));
    if (themeInUse)
        out.add("themeInUse", json::Object().add("kiosk", themeInUse->kiosk).add("guest", themeInUse->guest));
    return out;
}

QString BoothAccount::toText() const
{
    return QString::fromUtf8(json::write(toJson()));
}

} // namespace lumivare
