#pragma once

#include "base/json_text.h"

#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace lumivare {

// Where a slot frame comes from: listed by the studio backend, or added on this computer.
enum class SlotFrameSource { studio, local };

QString slotFrameSourceName(SlotFrameSource source);

// A photo slot turned on the page: `tilt` degrees clockwise, the photo rectangle being
// tiltW x tiltH frame pixels before it is turned.
struct SlotTilt {
    double tilt = 0;
    double tiltW = 0;
    double tiltH = 0;

    // A tilt exists only when it turns and has a size.
    static std::optional<SlotTilt> of(double tilt, double tiltW, double tiltH);
    bool operator==(const SlotTilt &) const = default;
};

// A print design delivered as an image with windows (slots) where the photos go.
struct SlotFrame {
    QString id;
    QString name;
    QString category;
    int width = 0; // frame pixels
    int height = 0;
    QList<QRectF> slotRects;              // the slots, in reading order ("slots" is a Qt keyword)
    QList<std::optional<SlotTilt>> tilts; // parallel to slotRects; may be shorter
    SlotFrameSource source = SlotFrameSource::studio;
    std::optional<QString> imageUrl; // where a studio frame's image is downloaded from
    std::optional<QString> path;     // the local image file

    // The source's name, ":" and the id ("studio:12"); frames are equal when their keys are.
    QString key() const;
    bool operator==(const SlotFrame &other) const { return key() == other.key(); }

    SlotFrame withPath(const std::optional<QString> &newPath) const;

    // The JSON form, keys in the order "id", "name", "category", "width", "height", "slots",
    // "source", "imageUrl", "path". fromJson throws json::TypeError for a damaged record.
    json::Object toJson() const;
    static SlotFrame fromJson(const QJsonObject &object);

    // A frame record sent by the studio backend. The backend never chooses where a frame lives
    // on this computer: "path" and "source" are ignored (it is a studio frame without a local
    // file), and the id, which later names the downloaded file, must be letters, digits, "-" and
    // "_" only. Throws json::TypeError otherwise.
    static SlotFrame fromBackendJson(const QJsonObject &object);
    // Letters, digits, "-" and "_" only, and not empty: an id that may become part of a file name.
    static bool isSafeId(const QString &id);
};

} // namespace lumivare
