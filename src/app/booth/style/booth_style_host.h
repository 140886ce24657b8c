#pragma once
// What the style step needs of the controller it belongs to (the kiosk's or the event's) and,
// through it, of the application: presets, library, export, the Drive queue, the quality filter,
// the shutter and the application log.

#include "booth/style/kiosk_style.h"
#include "library/photo.h"
#include "presets/preset.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace lumivare {

class BoothUploader;
class Library;

enum class BoothStyleHostKind { kiosk, event };

class BoothStyleHost {
public:
    virtual ~BoothStyleHost() = default;

    virtual BoothStyleHostKind styleHostKind() const = 0;
    // The kiosk: its step is shooting. The event: an event runs and its step is shooting.
    virtual bool shooting() const = 0;
    virtual QList<PhotoPtr> sessionShots() const = 0;
    // The kiosk's sample shot, shown when the session has none yet; the event has none.
    virtual PhotoPtr sampleShot() const { return nullptr; }
    // The code of the kiosk's current booking, for log lines; the event has none.
    virtual std::optional<QString> bookingCode() const { return std::nullopt; }
    // The kiosk stamps customer activity; the event does not count it.
    virtual void touchActivity() {}
    // Once disposed, the host is not notified any more.
    virtual bool disposed() const = 0;
    // The host's change notification.
    virtual void notifyStyleChanged() = 0;
    // The editor's style was kept as the applied one (before the change is notified). The event
    // keeps it in its setup, which the running event saves; the kiosk needs nothing.
    virtual void styleCommitted(const KioskStyle &) {}

    // The preset of that id among all presets, or none.
    virtual std::optional<Preset> presetById(const QString &id) const = 0;
    virtual Library &library() = 0;
    // Exports the photos' edited copies (one export after another); fails when an export fails.
    virtual QCoro::Task<> exportPhotos(QList<PhotoPtr> photos) = 0;
    virtual BoothUploader &uploader() = 0;
    // The issue kinds that the quality filter checks.
    virtual QualityIssues qualityChecks() const = 0;
    // The shutter: a capture is in flight; a countdown runs; cancel the countdown.
    virtual bool shutterBusy() const = 0;
    virtual bool shutterCounting() const = 0;
    virtual void cancelShutter() = 0;
    // The application log.
    virtual void note(const QString &text) = 0;
};

} // namespace lumivare
