#pragma once

#include "base/clock.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lumivare {
class AppController;
class FilePicker;
} // namespace lumivare

namespace lumivare::ui {

class SwitchRow;

// The tethered capture panel: the USB camera's state, the Wi-Fi tether section, the tether
// preferences that decide what becomes of each new shot, and the camera log. It keeps nothing
// of its own: every control writes to its service, and the panel follows the camera service,
// the tether settings, the preset store and the library in place.
class TetherPanel : public QWidget {
public:
    static constexpr int kNameColumn = 92;
    static constexpr int kLogHeight = 180;
    static constexpr int kLogLines = 500;

    // The Wi-Fi tether section, which the home page provides.
    using WifiSection = std::function<QWidget *(AppController &app, QWidget *parent)>;

    TetherPanel(AppController &app, FilePicker &picker, WifiSection wifi = {}, Clock &clock = Clock::system(),
                QWidget *parent = nullptr);

    // picker: the window's file picker as it is when a panel is made.
    static PanelFrame::BodyMaker maker(std::function<FilePicker &()> picker, WifiSection wifi = {},
                                       Clock &clock = Clock::system());

private:
    void refresh();
    void chooseFolder();
    void restyle();

    AppController &app_;
    FilePicker &picker_;
    QLabel *icon_;
    QLabel *title_;
    QLabel *detail_;
    QComboBox *format_;
    QComboBox *preview_;
    QComboBox *nextEffect_;
    QLabel *nextHintText_;
    QComboBox *autoFrame_;
    SwitchRow *mirror_;
    QPushButton *folder_;
    QComboBox *naming_;
    QWidget *customRow_;
    QLineEdit *custom_;
    QPlainTextEdit *log_;
    QStringList shownLog_;
};

} // namespace lumivare::ui
