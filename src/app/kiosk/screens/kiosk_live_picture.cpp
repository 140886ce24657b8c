/*
 * Switches a shooting area between the camera's live picture and the two notices that replace it.
 * setState() makes a widget the first time its case comes up and later only updates, shows or
 * hides it, while place() sizes the widgets that exist from the area's current size. A widget made
 * by setState() has no useful geometry until place() runs, so place() belongs after such a call as
 * well as after a resize.
 */
#include "kiosk/screens/kiosk_live_picture.h"

#include "kiosk/screens/kiosk_shooting_notices.h"
#include "ui/widgets/live_view_image.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace lumivare {

namespace {

constexpr int kNoticeSide = 32;
constexpr int kNoCameraWidth = 760;
constexpr int kNoLiveWidth = 900;

} // namespace

LivePicture::LivePicture(CameraService &camera, Clock &clock, QString imageName, QWidget &area)
    : camera_(camera), clock_(clock), imageName_(std::move(imageName)), area_(area)
{
}

void LivePicture::setState(const LivePictureState &state)
{
    const bool noCamera = !state.cameraUsable;
    // A missing camera outranks a failed live picture, and an error counts only while live view is
    // not running, so at most one of the three widgets is shown.
    const bool noLive = !noCamera && !state.liveRuns && state.liveError.has_value();
    if (noCamera && (!noCamera_ || noCameraOnDark_ != state.noticeOnDark)) {
        delete noCamera_;
        noCameraOnDark_ = state.noticeOnDark;
        noCamera_ = new NoCameraNotice(noCameraOnDark_, &area_);
    }
    if (noCamera_)
        noCamera_->setVisible(noCamera);
    if (noLive && !noLive_)
        noLive_ = new NoLivePictureNotice(&area_);
    if (noLive_) {
        if (noLive)
            noLive_->setError(*state.liveError);
        noLive_->setVisible(noLive);
    }
    const bool picture = !noCamera && !noLive;
    if (picture && !image_) {
        image_ = new ui::LiveViewImage(camera_, clock_, state.mirror, state.grid, false, &area_);
        image_->setObjectName(imageName_);
        image_->lower();
    }
    if (image_) {
        image_->setMirror(state.mirror);
        if (image_->grid() != state.grid)
            image_->setGrid(state.grid);
        image_->setQuarterTurns(state.quarterTurns);
        image_->setVisible(picture);
    }
}

void LivePicture::place()
{
    const int w = area_.width();
    const int h = area_.height();
    if (image_)
        image_->setGeometry(area_.rect());
    for (QWidget *notice : {static_cast<QWidget *>(noCamera_.data()), static_cast<QWidget *>(noLive_.data())}) {
        if (!notice)
            continue;
        // In an area 800 wide the missing camera notice gets min(736, 760) = 736 and starts at 32;
        // in one 1000 wide it gets 760 and starts at 120.
        const int noticeWidth =
            std::max(0, std::min(w - 2 * kNoticeSide, notice == noCamera_ ? kNoCameraWidth : kNoLiveWidth));
        const int noticeHeight =
            notice->hasHeightForWidth() ? notice->heightForWidth(noticeWidth) : notice->sizeHint().height();
        notice->setGeometry((w - noticeWidth) / 2, (h - noticeHeight) / 2, noticeWidth, noticeHeight);
    }
}

} // namespace lumivare
