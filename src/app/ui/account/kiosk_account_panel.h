#pragma once

#include <QWidget>

class QLabel;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class BusyButton;
class LinkingView;
class SignedInView;

// Where the staff link the kiosk to the studio account and see its state: the sign-in button,
// the device code while a manager approves it, or the signed-in account with its Google Drive;
// under it the last failure. Keeps no state of its own: every notification of the account or of
// the kiosk settings refreshes it in place.
class KioskAccountPanel : public QWidget {
    Q_OBJECT
public:
    explicit KioskAccountPanel(AppController &controller, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void signIn();

    AppController &controller_;
    QWidget *signedOut_;
    QLabel *invitation_;
    BusyButton *signIn_;
    LinkingView *linking_;
    SignedInView *signedIn_;
    QLabel *error_;
    bool refreshing_ = false;
};

} // namespace lumivare::ui
