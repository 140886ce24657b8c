#pragma once

#include "library/photo.h"
#include "ui/panels/edit_callback.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AdjustPanel;
class AdjustSlider;
class ChoiceChip;
class CurveEditor;
class HslPanel;

struct WhiteBalancePreset {
    const char *key; // the end of the chip's element key
    const char *label;
    double temperature;
    double tint;
};

inline constexpr std::array<WhiteBalancePreset, 7> kWhiteBalancePresets{{
    {"as-shot", "As shot", 0.0, 0.0},
    {"daylight", "Daylight", 0.05, 0.0},
    {"cloudy", "Cloudy", 0.2, 0.03},
    {"shade", "Shade", 0.35, 0.05},
    {"tungsten", "Tungsten", -0.55, 0.05},
    {"fluorescent", "Fluorescent", -0.3, 0.25},
    {"flash", "Flash", 0.12, 0.02},
}};

// The preset whose values the photo has exactly, or none.
const WhiteBalancePreset *matchingWhiteBalance(double temperature, double tint);

// The adjust tool: white balance presets, light, white balance and colour sliders, the colour
// bands, the tone curve and the effects of the photo, in one column. Every control writes
// through one edit callback under "Adjust"; the panel follows the library's notifications in
// place.
class AdjustToolPanel : public QWidget {
public:
    AdjustToolPanel(AppController &app, PhotoPtr photo, QWidget *parent = nullptr);

    static PanelFrame::BodyMaker maker();

private:
    void refresh();

    PhotoPtr photo_;
    EditCallback edit_;
    QList<ChoiceChip *> presets_;
    AdjustPanel *adjust_;
    HslPanel *hsl_;
    CurveEditor *curve_;
    AdjustSlider *vignette_;
    AdjustSlider *grain_;
};

} // namespace lumivare::ui
