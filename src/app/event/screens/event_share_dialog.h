#pragma once

#include "kiosk/staff/kiosk_modal.h"

#include <QCoro/QCoroTask>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace lumivare {

class EventController;

namespace ui {
class BusySpinner;
class QrView;
} // namespace ui

// The event's Drive QR code for the guests: a line that says what it opens, a white square with
// the QR of the share link (a spinner while it loads, a note when it failed) and a close button.
// Follows every change of the controller; the square's side is the smaller of 360 and the window
// height less 320.
class EventShareDialog : public KioskModal {
    Q_OBJECT
public:
    static constexpr int kSquare = 360;
    static constexpr int kRoomAround = 320;

    EventShareDialog(EventController &event, int windowHeight, QWidget *parent = nullptr);

    static int squareFor(int windowHeight);

    void refresh();

private:
    EventController &event_;
    QLabel *title_;
    QWidget *square_;
    QStackedLayout *states_;
    ui::QrView *qr_;
    ui::BusySpinner *spinner_;
    QLabel *failed_;
    QPushButton *close_;
};

// Opens the share dialog over the view's routes, asking for the share link first when the event
// has none; completes when the dialog closes.
QCoro::Task<> showEventShare(QWidget &view, EventController &event);

} // namespace lumivare
