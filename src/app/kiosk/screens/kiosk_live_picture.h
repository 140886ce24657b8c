#pragma once

#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace lumivare {

class CameraService;
class Clock;
class NoCameraNotice;
class NoLivePictureNotice;

namespace ui {
class LiveViewImage;
}

// What a shooting area's live picture shows, read at each refresh.
struct LivePictureState {
    bool cameraUsable = false;
    bool liveRuns = false;
    std::optional<QString> liveError{};
    bool mirror = false;
    bool grid = false;
    int quarterTurns = 0;
    bool noticeOnDark = true;
};

// The bottom of a shooting area: the camera's live picture, or the notice that stands for it while
// the camera is missing or its live picture failed. Its widgets are children of the area, made on
// first need and kept, below whatever the area puts over them.
class LivePicture {
public:
    LivePicture(CameraService &camera, Clock &clock, QString imageName, QWidget &area);

    void setState(const LivePictureState &state);
    // The picture covers the whole area; a notice sits in its middle.
    void place();

private:
    CameraService &camera_;
    Clock &clock_;
    QString imageName_;
    QWidget &area_;
    QPointer<NoCameraNotice> noCamera_;
    bool noCameraOnDark_ = true;
    QPointer<NoLivePictureNotice> noLive_;
    QPointer<ui::LiveViewImage> image_;
};

} // namespace lumivare
