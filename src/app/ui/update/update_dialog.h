#pragma once

#include "base/clock.h"
#include "ui/update/update_texts.h"
#include "ui/widgets/modal_overlay.h"

#include <QPointer>

#include <QCoro/QCoroTask>

class QLabel;
class QPushButton;
class QScrollArea;

namespace lumivare::ui {

class BusyButton;

struct UpdateDialogOptions {
    // Opens the download page; none: the dialog offers no download.
    OpenAddress open{};
    // The notes of the version now running, with only "Got it".
    bool whatsNew = false;
    Clock *clock = nullptr; // none: the system clock
};

// An offered version ("update-dialog") or, once after an update, the notes of the version now
// running ("whats-new"): its picture, a heading, its points with a check mark each, and the
// buttons at the right, which follow the checker's download and install. At most 560 x 720; the
// middle scrolls, the buttons stay in view.
class UpdateDialog : public ModalOverlay {
    Q_OBJECT
public:
    UpdateDialog(UpdateCheck &updates, AppUpdate update, UpdateDialogOptions options, QWidget *parent = nullptr);

protected:
    int cardHeightFor(int width) const override;

private:
    void refresh();
    void download();

    QPointer<UpdateCheck> updates_;
    AppUpdate update_;
    UpdateDialogOptions options_;
    QScrollArea *scroll_;
    QWidget *content_;
    QLabel *badge_;
    QLabel *title_;
    QLabel *subtitle_;
    QList<QLabel *> points_;
    QList<QLabel *> checks_;
    QWidget *buttons_;
    QPushButton *ok_ = nullptr;
    QPushButton *later_ = nullptr;
    BusyButton *install_ = nullptr;
    QPushButton *downloading_ = nullptr;
    QPushButton *download_ = nullptr;
};

// Opens the dialog over the screen's routes; completes when it closes.
QCoro::Task<> showUpdateDialog(QWidget *screen, UpdateCheck &updates, AppUpdate update,
                               UpdateDialogOptions options = {});

} // namespace lumivare::ui
