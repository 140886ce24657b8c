#pragma once

#include "base/json_text.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lumivare {

struct LinkApproval;

// A look of the studio; shared false marks one made for this studio alone.
struct StudioTheme {
    QString id;
    QString name;
    bool shared = true;

    bool operator==(const StudioTheme &) const = default;
};

// A look that the backend offers to the studio.
struct StoreTheme {
    QString id;
    QString name;
    bool kiosk = true;  // usable on the booths
    bool guest = false; // usable on the customer pages

    bool operator==(const StoreTheme &) const = default;
    json::Object toJson() const;
};

// The look ids in use on the booths and on the customer pages.
struct ThemeInUse {
    QString kiosk;
    QString guest;

    bool operator==(const ThemeInUse &) const = default;
};

// The studio account that the backend reports for this kiosk (GET "/kiosk/me"), also the form
// kept under "kiosk.account".
struct BoothAccount {
    QString kioskName;
    std::optional<QString> email; // who signed the kiosk in
    std::optional<QString> name;
    QString studioName;
    bool driveConnected = false;
    std::optional<QString> driveEmail;
    bool driveReady = false; // uploads can go to the studio's Drive
    std::optional<QString> driveSetupUrl;
    QList<StudioTheme> themes;
    QList<StoreTheme> themeStore;
    std::optional<ThemeInUse> themeInUse;

    bool operator==(const BoothAccount &) const = default;

    // "kiosk", "account", "studio" and "drive" must be objects when present and their fields of
    // the right type (json::TypeError otherwise); list elements without a text "id" are skipped.
    static BoothAccount fromJson(const QJsonObject &object);
    // The stored text; anything but a JSON object throws json::TypeError.
    static BoothAccount fromText(const QString &text);
    // The first record of a kiosk whose link was just approved, before the backend is asked.
    static BoothAccount fromApproval(const LinkApproval &approval);

    json::Object toJson() const;
    QString toText() const;
};

} // namespace lumivare
