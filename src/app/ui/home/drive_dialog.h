#pragma once
// The Drive settings dialog of the top bar: what this desktop build can do for Google Drive.

#include "ui/widgets/modal_overlay.h"

#include <QCoro/QCoroTask>

class QLabel;

namespace lumivare::ui {

class DriveDialog : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kWidth = 480, kHeight = 720;

    explicit DriveDialog(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *text_;
};

// Shows the dialog over the screen's route stack; completes once it is closed.
QCoro::Task<> showDriveDialog(QWidget *screen);

} // namespace lumivare::ui
