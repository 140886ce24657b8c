#pragma once

#include "kiosk/controls/kiosk_images.h"
#include "library/photo.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace lumivare {

class Clock;
class Timer;
class ThumbnailCache;
struct ShotProgress;

// The customer text of a quality issue of a shot.
QString kioskIssueText(QualityIssue issue);

// A strip that tells one quality issue of a shot over its picture.
QWidget *shotIssueNote(QualityIssue issue, QWidget *parent);

// The caches that the shot views render edited shots through.
struct ShotCaches {
    ThumbnailCache &small; // thumbnails, 360 wide
    ThumbnailCache &large; // big views, 1600 wide
};

// One shot: the camera file as it is, or rendered with its edits under a key made of them, so
// that any change of the edits renders anew. Big views decode and render larger.
QWidget *shotPhoto(const Photo &shot, const ShotCaches &caches, bool big, KioskFit fit, QWidget *parent);

// What the big view of a shot shows.
struct ShotBigView {
    const Photo &shot;
    QualityIssues issues;
    const ShotProgress *badges; // none: no badges
};

// The big view of a shot (key "shot-" and its path): the photo inset by `pad`, the first quality
// issue at the top left and, with badges, the badge row at the bottom right. A new view of the
// same shot and edits keeps its decoded photo.
class ShotBig : public QWidget {
    Q_OBJECT
public:
    ShotBig(Clock &clock, const ShotCaches &caches, int pad, QWidget *parent = nullptr);

    void setView(const ShotBigView &view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    Clock &clock_;
    ShotCaches caches_;
    int pad_;
    QString photoKey_;
    QPointer<QWidget> photo_;
    QPointer<QWidget> issue_;
    QPointer<QWidget> badges_;
};

// The placeholder of a preview without a shot (key "no-shot").
QWidget *shotEmpty(QWidget *parent);

// Holds one preview; a preview of another identity (another key) fades in over 320 ms while it
// slides down into place from 6 % of its height above, and the old one goes at once. A preview
// of the same identity replaces the old one without animating. Runs on the clock it is given.
class ShotSwap : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kDurationMs = 320;
    static constexpr qreal kSlide = 0.06;

    explicit ShotSwap(Clock &clock, QWidget *parent = nullptr);
    ~ShotSwap() override;

    // Takes the preview (its objectName is its identity).
    void show(QWidget *preview);
    QWidget *current() const { return current_; }
    bool animating() const { return frames_ != nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal progress() const;
    void place();

    Clock &clock_;
    QPointer<QWidget> current_;
    QDateTime startedAt_;
    std::unique_ptr<Timer> frames_;
};

} // namespace lumivare
