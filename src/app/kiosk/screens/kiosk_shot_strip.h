#pragma once

#include "base/clock.h"
#include "kiosk/screens/kiosk_shot_view.h"
#include "library/photo.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QScrollArea>

#include <functional>
#include <memory>

class QLabel;

namespace lumivare {

struct ShotProgress;
class ShotThumb;

// The portrait layout's row of the session's shots, oldest at the left, with a placeholder text
// while there are none. Only the thumbnails in view are built; a tap on one picks its shot.
class ShotStrip : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kHeight = 152;
    static constexpr int kThumbWidth = 168;
    static constexpr int kApart = 14;
    static constexpr int kEnds = 32;
    static constexpr int kAboveBelow = 16;
    static constexpr qint64 kScrollMs = 250;

    ShotStrip(Clock &clock, ShotCaches caches, std::function<void(PhotoPtr)> onPick, QWidget *parent = nullptr);
    ~ShotStrip() override;

    void setShots(const QList<PhotoPtr> &shots, const PhotoPtr &shown, const ShotProgress &progress);
    // Scrolls to the end in 250 ms, easing out.
    void scrollToEnd();
    bool scrolling() const { return frames_ != nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildInView();
    void step();

    Clock &clock_;
    ShotCaches caches_;
    std::function<void(PhotoPtr)> onPick_;
    QLabel *placeholder_;
    QWidget *row_;
    QList<PhotoPtr> shots_;
    PhotoPtr shown_;
    const ShotProgress *progress_ = nullptr;
    QMap<int, ShotThumb *> thumbs_;
    int scrollFrom_ = 0;
    QDateTime scrollStart_;
    std::unique_ptr<Timer> frames_;
};

} // namespace lumivare
