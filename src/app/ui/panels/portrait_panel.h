#pragma once

#include "base/clock.h"
#include "library/photo.h"
#include "ui/panels/analysis_banner.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AdjustSlider;
class ChoiceChip;

// The portrait tool: the analysis banner with the face picker, the subject chips, and the
// face-aware retouch sliders in eight sections. Every edit goes to the library under "Portrait";
// follows the library's notifications in place.
class PortraitPanel : public QWidget {
public:
    PortraitPanel(AppController &app, PhotoPtr photo, AnalysisBanner::Analyze analyze = {},
                  Clock &clock = Clock::system(), QWidget *parent = nullptr);

    static PanelFrame::BodyMaker maker(AnalysisBanner::Analyze analyze = {}, Clock &clock = Clock::system());

    AnalysisBanner *banner() const { return banner_; }

private:
    struct Slider {
        AdjustSlider *widget;
        double Adjustments::*field;
    };

    void store(const Adjustments &adjustments);
    void chooseFinish(int finish);
    void refresh();

    AppController &app_;
    PhotoPtr photo_;
    AnalysisBanner *banner_;
    QList<Slider> sliders_;
    QList<ChoiceChip *> finishes_;
    AdjustSlider *finishStrength_ = nullptr;
};

} // namespace lumivare::ui
