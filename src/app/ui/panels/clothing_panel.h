#pragma once

#include "base/clock.h"
#include "library/photo.h"
#include "ui/panels/edit_callback.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QWidget>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class AdjustSlider;

// The Clothing Beautify tool: three amounts over the clothing fields of the photo, each edit and
// the section's reset written under "Clothing". Follows the library's notifications in place.
class ClothingPanel : public QWidget {
public:
    ClothingPanel(AppController &app, PhotoPtr photo, Clock &clock = Clock::system(), QWidget *parent = nullptr);

    static PanelFrame::BodyMaker maker();

private:
    struct Slider {
        AdjustSlider *widget;
        double Adjustments::*field;
    };

    void refresh();

    PhotoPtr photo_;
    EditCallback edit_;
    QList<Slider> sliders_;
};

} // namespace lumivare::ui
