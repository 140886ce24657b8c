#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lumivare {

class AppController;
class KioskIntField;

// The kiosk settings as the studio sees them: how the kiosk works, "Open kiosk", the studio
// account the kiosk is linked to, the staff PIN and the idle time, and where the rest is set.
// Every change of a field is saved at once. Refreshed in place when the kiosk settings or the
// preset store notify.
class KioskSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit KioskSettingsView(AppController &controller, QWidget *parent = nullptr);

    // Pressed on the header's close button.
    QPushButton *closeButton() const { return close_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void restyle();
    QLabel *addText(QVBoxLayout *column, const char *key);

    AppController &controller_;
    QLabel *title_;
    QPushButton *close_;
    QLabel *intro_;
    QLabel *accountLabel_;
    QLabel *staffLabel_;
    KioskIntField *pin_;
    KioskIntField *idle_;
    QList<QLabel *> notes_;
    bool restyling_ = false;
};

// Shows the kiosk settings over the screen's routes as "kiosk-settings", at most 720 x 760;
// completes when the dialog closes.
QCoro::Task<> showKioskSettingsDialog(QWidget *screen, AppController &controller);

} // namespace lumivare
