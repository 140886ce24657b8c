#pragma once

#include "base/clock.h"
#include "library/photo.h"
#include "presets/preset.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace lumivare {
class AppController;
class FilePicker;
} // namespace lumivare

namespace lumivare::ui {

class AdjustSlider;
class SwitchRow;

// The automatic look for new shots: the switch with its caption, and the button that makes the
// photo's look the automatic one.
class AutoApply : public QWidget {
public:
    AutoApply(AppController &app, QWidget *parent = nullptr);

    // The photo's look (none when it has none or names no look) and strength.
    void refresh(const std::optional<Preset> &photoLook, double photoStrength);

private:
    void toggle(bool on);

    AppController &app_;
    std::optional<Preset> photoLook_;
    double photoStrength_ = 1;
    SwitchRow *switch_;
    QPushButton *use_;
};

// Under the looks grid: the photo's look with its strength, the automatic look, and the
// import and export of looks. Refreshed in place from the library and the preset store.
class LookControls : public QWidget {
public:
    LookControls(AppController &app, FilePicker &picker, Clock &clock, QWidget *parent = nullptr);

    void refresh(const PhotoPtr &photo);

private:
    std::optional<Preset> photoLook() const;

    AppController &app_;
    PhotoPtr photo_;
    QLabel *title_;
    QLabel *strength_;
    AdjustSlider *slider_;
    AutoApply *autoApply_;
    QPushButton *export_;
};

} // namespace lumivare::ui
