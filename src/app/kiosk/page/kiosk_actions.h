#pragma once

#include <QWidget>

class QPushButton;

namespace lumivare {

class AppController;

// The studio side's way into the kiosk: "Open kiosk" and, when asked for, "Kiosk settings…", in
// a row that wraps when narrow. Used on the studio's screens, in the studio theme.
class KioskActions : public QWidget {
    Q_OBJECT
public:
    KioskActions(AppController &controller, bool withSettings, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    AppController &controller_;
    QPushButton *open_;
    QPushButton *settings_ = nullptr;
    bool restyling_ = false;
};

} // namespace lumivare
