#pragma once

#include "camera/camera_types.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

class QComboBox;
class QLabel;
class QPushButton;

namespace lumivare {
class CameraService;
class TetherSettings;
} // namespace lumivare

namespace lumivare::ui {

// Where live view comes from: "auto", "off" or one of the computer's video inputs, as the tether
// settings store it, with a way to look for capture cards again and a line on what live view uses
// now. Lists the inputs when created and on every press of its refresh button; none are known
// until the first listing arrives.
class HdmiInputPicker : public QWidget {
    Q_OBJECT
public:
    HdmiInputPicker(CameraService &camera, TetherSettings &tether, QWidget *parent = nullptr);

    // Asks the camera service for the video inputs and shows them once they arrive; an answer
    // that a later request overtook is dropped.
    QCoro::Task<> lookForInputs();
    const QList<VideoInput> &inputs() const { return inputs_; }
    // The entries of the drop-down in order, as their stored values.
    QStringList values() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fill();
    void showStatus();
    void retranslate();
    void restyle();

    CameraService &camera_;
    TetherSettings &tether_;
    QList<VideoInput> inputs_;
    quint64 request_ = 0;
    QLabel *caption_;
    QComboBox *choice_;
    QPushButton *refresh_;
    QLabel *status_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
