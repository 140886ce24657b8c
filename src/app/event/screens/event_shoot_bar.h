#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace lumivare {

class EventChip;
class EventController;
class KioskPrimaryButton;

// The shooting screen's top bar: the lockup (a long press runs the staff action), the event's
// name, the print status, the Drive summary, the prints left and the way to the print step.
class EventShootBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 76;
    // The green of the summary when every shot is on Drive.
    static constexpr QRgb kAllOnDrive = 0xFF1E9E4A;

    EventShootBar(EventController &event, std::function<void()> staffAction, QWidget *parent = nullptr);

    // Reads the controller and the uploader again.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EventController &event_;
    QWidget *logo_ = nullptr;
    QLabel *name_;
    EventChip *printing_;
    EventChip *failed_;
    EventChip *drive_;
    QLabel *printsLeft_;
    KioskPrimaryButton *openPrint_;
};

} // namespace lumivare
