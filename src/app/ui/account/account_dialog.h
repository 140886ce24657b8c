#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// The account panel in a dialog of its own over the screen's routes, at most 560 wide, titled
// "Studio account" with a "Close" button ("account-dialog"). Asks the backend for the account
// without waiting for it; completes when the dialog closes.
QCoro::Task<> showAccountDialog(QWidget *screen, AppController &controller);

} // namespace lumivare::ui
