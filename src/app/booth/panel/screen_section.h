#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class QrView;
class SelectableText;
class SwitchRow;

// "Customer screen": the switch of the screen's server ("booth-screen"), what it shows
// ("booth-screen-shows"), and while it runs its address as a QR code, as text
// ("booth-screen-url") and on the clipboard ("booth-screen-copy"); the screen's problem.
class ScreenSection : public QWidget {
public:
    ScreenSection(AppController &app, QWidget *parent = nullptr);

    void refresh();

private:
    void switchScreen(bool on);

    AppController &app_;
    SwitchRow *switch_;
    QWidget *shows_;
    QList<QPushButton *> showsButtons_;
    QWidget *address_;
    QrView *qr_;
    SelectableText *url_;
    QLabel *hint_;
    QPushButton *copy_;
    QLabel *problem_;
};

} // namespace lumivare::ui
