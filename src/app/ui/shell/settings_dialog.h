#pragma once
// The studio's settings: appearance, the shooting countdown, the HDMI live-view input, the
// language, the customer kiosk's way in and the screen the app opens into.

#include "ui/widgets/modal_overlay.h"

#include <QCoro/QCoroTask>

class QLabel;
class QScrollArea;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class DialogHeader;
class HdmiInputPicker;
class Segmented;

// Every control writes through the service that owns the setting at once; there is no OK or
// Cancel. The controls follow their services in place: appearance, language and tether settings
// refresh the whole content, the kiosk settings the start mode, the camera the HDMI status line.
class SettingsDialog : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kWidth = 480, kHeight = 640;

    explicit SettingsDialog(AppController &controller, QWidget *parent = nullptr);

    DialogHeader *header() const { return header_; }
    QScrollArea *scrollArea() const { return scroll_; }

protected:
    int cardHeightFor(int width) const override;
    void changeEvent(QEvent *event) override;

private:
    QLabel *addLabel(const QString &key);
    QLabel *addSection(const QString &key);
    void refresh();
    void showStartMode();
    void chooseStartMode(int index);
    void restyle();

    AppController &controller_;
    DialogHeader *header_;
    QWidget *divider_;
    QScrollArea *scroll_;
    QWidget *content_;
    QList<QLabel *> sections_;
    QList<QLabel *> captions_;
    Segmented *appearance_;
    QLabel *appearanceCaption_;
    QLabel *countdownCaption_;
    Segmented *countdown_;
    HdmiInputPicker *hdmi_;
    Segmented *language_;
    QLabel *kioskCaption_;
    QLabel *startModeCaption_;
    Segmented *startMode_;
    bool restyling_ = false;
};

// Shows the settings over the screen's route stack as "settings"; completes once it is closed.
QCoro::Task<> showSettingsDialog(QWidget *screen, AppController &controller);

} // namespace lumivare::ui
