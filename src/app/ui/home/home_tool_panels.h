#pragma once

namespace lumivare::ui {

class HomePage;
class PanelFrame;

// Gives the panel column the ID photo, smart eraser and tethered capture panels of the window: the
// ID photo panel works on the window's own controller (made on first use), the eraser panel on the
// window's eraser controller, the tether panel places the window's Wi-Fi tether section and
// chooses folders through the window's file picker.
void addHomeToolPanels(PanelFrame &frame, HomePage &page);

} // namespace lumivare::ui
