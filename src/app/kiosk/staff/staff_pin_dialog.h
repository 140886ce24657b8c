#pragma once

#include "kiosk/staff/kiosk_modal.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

class QLabel;

namespace lumivare {

class PinDots;
class PinPad;

namespace ui {
class RouteStack;
}

// The staff PIN entry: a title row with a close button, one dot per digit of the PIN, the line
// that says the last entry was wrong, and the keypad. The entry decides at the PIN's length:
// the right PIN ends it with true, a wrong one starts a fresh entry. Any number of attempts.
class StaffPinDialog : public KioskModal {
    Q_OBJECT
public:
    static constexpr qreal kWidth = 380;
    static constexpr qreal kKeyHeight = 64;

    explicit StaffPinDialog(QString pin, QWidget *parent = nullptr);

    // True for the right PIN, false for Close, none when dismissed otherwise.
    static QCoro::Task<std::optional<bool>> ask(ui::RouteStack &routes, QString pin);

    const QString &entered() const { return entered_; }
    bool wrong() const { return wrong_; }

private:
    void digit(const QString &digit);
    void refresh();

    QString pin_;
    QString entered_;
    bool wrong_ = false;
    PinDots *dots_;
    QLabel *wrongLine_;
    PinPad *pad_;
};

} // namespace lumivare
