#pragma once
// The record that configures one event: the frames guests may print with, the print limit, the
// caption of slot-frame prints and the look and tone applied to every shot. Changed only by copying.

#include "base/json_text.h"
#include "booth/core/frame_styles.h"
#include "booth/core/frame_text.h"
#include "booth/slot_frame.h"
#include "booth/style/kiosk_style.h"
#include "event/frame_choice.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lumivare {

struct EventSetupChanges {
    // With `frame`, `slotFrame` is taken as given (none clears it); without, both stay.
    std::optional<BoothFrameStyle> frame{};
    std::optional<SlotFrame> slotFrame{};
    std::optional<KioskStyle> style{};
};

struct EventSetup {
    BoothFrameStyle frame = *byId(QStringLiteral("clean_white"));
    std::optional<SlotFrame> slotFrame;
    QList<FrameChoice> frames;
    std::optional<qint64> printLimit;
    QString caption;
    bool textTop = false;
    quint32 textColor = 0xFF1A1A1A;
    double textSize = 1;
    QString lookId;
    double lookStrength = 1;
    double exposure = 0;
    double contrast = 0;
    QMap<QString, double> beauty;

    // Missing keys take their defaults; a value of the wrong type throws json::TypeError.
    static EventSetup fromJson(const QJsonObject &object);
    json::Object toJson() const;

    EventSetup _copy(const EventSetupChanges &changes) const;
    QList<FrameChoice> choices() const;
    FrameChoice current() const;
    KioskStyle style() const;
    std::optional<FrameText> frameText() const;
};

} // namespace lumivare
