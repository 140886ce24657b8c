#pragma once

#include "base/clock.h"
#include "engine/model/frame_style.h"
#include "library/photo.h"
#include "ui/panels/edit_callback.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AdjustSlider;
class ChoiceChip;

// The first block of the crop tool: the ratio chips and the quarter turns and mirrors. Every
// change is one new copy of the adjustments handed to onChanged.
class CropPanel : public QWidget {
public:
    CropPanel(const Adjustments &adjustments, EditCallback onChanged, QWidget *parent = nullptr);

    // The adjustments shown, as the photo has them now.
    void setAdjustments(const Adjustments &adjustments);

private:
    void change(const AdjustmentsChanges &changes);

    Adjustments adjustments_;
    EditCallback onChanged_;
    QList<ChoiceChip *> ratios_;
    QToolButton *flipH_;
    QToolButton *flipV_;
};

// The crop tool: ratio, turns and mirrors, automatic framing around the face, straightening,
// perspective and lens correction of the photo. Writes through the edit callback under "Crop";
// follows the library's notifications in place.
class CropToolPanel : public QWidget {
public:
    // How a framing style is applied to the photo; true when a frame was stored.
    using AutoFrame = std::function<QCoro::Task<bool>(PhotoPtr, FrameStyle)>;

    // autoFrame: default AppController::autoFrame.
    CropToolPanel(AppController &app, PhotoPtr photo, Clock &clock = Clock::system(), AutoFrame autoFrame = {},
                  QWidget *parent = nullptr);

    static PanelFrame::BodyMaker maker(Clock &clock = Clock::system(), AutoFrame autoFrame = {});

private:
    void refresh();
    void frame(FrameStyle style);

    PhotoPtr photo_;
    Clock &clock_;
    AutoFrame autoFrame_;
    EditCallback edit_;
    CropPanel *crop_;
    AdjustSlider *angle_;
    AdjustSlider *perspectiveV_;
    AdjustSlider *perspectiveH_;
    AdjustSlider *lens_;
};

} // namespace lumivare::ui
