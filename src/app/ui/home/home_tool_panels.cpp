/*
 * Registers three panel bodies whose makers reach the window through callbacks. Each callback
 * looks up its controller or file chooser when it is called, not when it is registered.
 */
#include "ui/home/home_tool_panels.h"

#include "controller/app_controller.h"
#include "editing/eraser_controller.h"
#include "ui/home/home_page.h"
#include "ui/home/wifi_tether_section.h"
#include "ui/panels/eraser_panel.h"
#include "ui/panels/id_photo_panel.h"
#include "ui/panels/panel_frame.h"
#include "ui/panels/tether_panel.h"

namespace lumivare::ui {

void addHomeToolPanels(PanelFrame &frame, HomePage &page)
{
    // The column lives inside the window, so the window outlasts every panel it makes.
    HomePage *window = &page;
    // Calling idPhoto() here directly would make the controller during setup; inside the callback
    // it waits until a panel asks.
    frame.setBodyMaker(StudioPanel::idPhoto,
                       IdPhotoPanel::maker([window]() -> IdPhotoController & { return window->idPhoto(); }));
    frame.setBodyMaker(StudioPanel::eraser,
                       EraserPanel::maker([window]() -> EraserController & { return *window->state().eraser; }));
    // The second callback builds the Wi-Fi section under the parent the tether panel passes in, so
    // the panel decides where it sits.
    frame.setBodyMaker(StudioPanel::camera,
                       TetherPanel::maker([window]() -> FilePicker & { return window->filePicker(); },
                                          [](AppController &app, QWidget *parent) -> QWidget * {
                                              return new WifiTetherSection(app, parent);
                                          }));
}

} // namespace lumivare::ui
