#pragma once
// The retouch mode's tools in the editor window: the rail beside the panel column (wide) and the
// strip under the panel sheet (compact), and the one panel frame that moves between the column and
// the sheet with the layout, with the tools' panels plugged in.

#include "ui/home/home_state.h"
#include "ui/panels/studio_panel.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace lumivare {
class AppController;
class FilePicker;
} // namespace lumivare

namespace lumivare::ui {

class LiquifyController;
class PanelFrame;
class StudioRail;

class HomeTools {
public:
    struct Hooks {
        // A tap on an entry of the rail (wide) or of the strip (compact).
        std::function<void(StudioPanel)> select{};
        std::function<void(StudioPanel)> compactTap{};
        std::function<void()> help{};
        std::function<void()> shortcuts{};
        // Not given: the rail has no settings button.
        std::function<void()> settings{};
        // The window's file chooser at the time it is asked for.
        std::function<FilePicker &()> picker{};
        // The kiosk's way in that the booth panel's "Customer kiosk" section holds; not given: no
        // such section.
        std::function<QWidget *(QWidget *parent)> kioskActions{};
        // The open liquify session (nullptr while none is open or it is still loading) and the
        // way to end it; not given: the liquify entry has no panel.
        std::function<LiquifyController *()> liquify{};
        std::function<void()> closeLiquify{};
    };

    // The places are the window's empty regions: the rail column, the panel column, the strip's
    // row and the panel sheet.
    HomeTools(AppController &app, Hooks hooks, QWidget *railPlace, QWidget *columnPlace, QWidget *stripPlace,
              QWidget *sheetPlace);
    ~HomeTools();
    HomeTools(const HomeTools &) = delete;
    HomeTools &operator=(const HomeTools &) = delete;

    // Brings the rails and the frame to the state, the frame into the place of the layout shown.
    void refresh(const HomeState &state, HomeLayout layout);

    StudioRail *rail() const { return rail_; }
    StudioRail *strip() const { return strip_; }
    PanelFrame *frame() const { return frame_; }

private:
    class ForwardingPicker;

    AppController &app_;
    std::unique_ptr<ForwardingPicker> picker_;
    QPointer<QWidget> columnPlace_;
    QPointer<QWidget> sheetPlace_;
    StudioRail *rail_;
    StudioRail *strip_;
    PanelFrame *frame_;
};

} // namespace lumivare::ui
