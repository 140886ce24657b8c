#pragma once

#include "cloud/drive_target.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumivare {

// A booking looked up by its PIN, before it is redeemed.
struct OnlineOrderPreview {
    QString code;
    QString status = QStringLiteral("paid");
    QString customerName;
    qint64 people = 1;
    QString packageName;
    QString camera;
    qint64 minutes = 0;
    qint64 picks = 0;
    qint64 prints = 0;
    qint64 total = 0; // the amount paid, in the studio's currency
    std::optional<QDateTime> endsAt;

    // The customer started shooting before and comes back.
    bool resuming() const { return status == u"shooting"; }

    // Reads the "order" object of a lookup answer; a value of the wrong type throws
    // json::TypeError.
    static OnlineOrderPreview fromJson(const QJsonObject &order);
};

// A redeemed booking.
struct OnlineOrder {
    QString id;
    QString code;
    QString customerName;
    QDateTime endsAt;
    QString orderUrl; // the customer's order page
    QString folderId; // the order's Drive folder
    std::optional<QString> originalsId;
    std::optional<QString> editedId;
    std::optional<QString> videosId;
    std::optional<QString> previewId;
    std::optional<QString> account; // the Google account that holds the folders

    // Reads the "order" object of a redeem answer. No Drive folder or no end time throws
    // OnlineOrderException("The studio server sent an order the booth cannot use."); a missing
    // id or a value of the wrong type throws json::TypeError.
    static OnlineOrder fromJson(const QJsonObject &order);
};

struct RedeemResult {
    OnlineOrder order;
    qint64 qrSeconds = 60;
    qint64 warnMinutes = 2;
};

// The phone remote shutter of an order: presses so far, and whether it takes presses at all.
struct ShutterState {
    qint64 n = 0;
    bool open = false;
};

// Upload progress of one order's shots.
struct UploadCounts {
    qint64 shots = 0;
    qint64 uploaded = 0;
    qint64 uploading = 0; // not queued yet, waiting or uploading
    qint64 failed = 0;

    bool operator==(const UploadCounts &) const = default;
    QJsonObject toJson() const;
};

size_t qHash(const UploadCounts &counts, size_t seed = 0) noexcept;

} // namespace lumivare
