#pragma once

#include "base/clock.h"
#include "library/photo.h"
#include "ui/panels/analysis_banner.h"
#include "ui/panels/edit_callback.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AdjustSlider;
class BusyButton;
class ChoiceChip;

// The AI tools: what the analysis found, the automatic colour correction, and the sky and
// background of the photo. Sky and background edits go to the library under "Background";
// follows the library's notifications in place.
class SmartToolsPanel : public QWidget {
public:
    // How the automatic colour is run and stored on the photo.
    using AutoColor = std::function<QCoro::Task<>(PhotoPtr)>;

    struct Swatch {
        const char *name; // English, shown translated as the tooltip
        qint64 value;     // the stored bgColor, 0 keeping the photo's background
    };
    static const QList<Swatch> &swatches();

    // analyze and autoColor: default the controller's.
    SmartToolsPanel(AppController &app, PhotoPtr photo, AnalysisBanner::Analyze analyze = {}, AutoColor autoColor = {},
                    Clock &clock = Clock::system(), QWidget *parent = nullptr);

    static PanelFrame::BodyMaker maker(AnalysisBanner::Analyze analyze = {}, AutoColor autoColor = {},
                                       Clock &clock = Clock::system());

    AnalysisBanner *banner() const { return banner_; }
    bool isBusy() const { return busy_; }

private:
    class SwatchButton;
    struct Slider {
        AdjustSlider *widget;
        double Adjustments::*field;
    };

    void runAutoColor();
    void refresh();

    PhotoPtr photo_;
    Clock &clock_;
    AutoColor autoColor_;
    EditCallback edit_;
    AnalysisBanner *banner_;
    BusyButton *autoButton_;
    bool busy_ = false;
    AdjustSlider *skyEnhance_;
    QList<ChoiceChip *> skyStyles_;
    QList<Slider> background_;
    QList<SwatchButton *> swatches_;
};

} // namespace lumivare::ui
