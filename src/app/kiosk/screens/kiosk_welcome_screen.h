#pragma once

#include "base/clock.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace lumivare {

class KioskController;
class KioskLayout;
class PinPad;
class ShakingDots;
class WelcomeLangButton;
class WelcomeSample;

namespace ui {
class BusySpinner;
}

// The first screen of a session under the classic look: the invitation, the language, two sample
// prints and the keypad for the six-digit PIN of a booking. The sixth digit sends the PIN to the
// controller; a refused PIN shows the controller's words, empties the dots and shakes them. Lays
// itself out for landscape or portrait and refreshes in place on every change of the controller,
// the kiosk account and the language.
class WelcomeScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPinLength = 6;
    static constexpr Milliseconds kShake{420};
    static constexpr qreal kShakeSwing = 12;

    WelcomeScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent = nullptr);
    ~WelcomeScreen() override;

    const QString &digits() const { return digits_; }
    const std::optional<QString> &error() const { return error_; }
    bool portrait() const;
    // The shake's value, 0 at rest, running to 1 over 420 ms after a refused PIN.
    qreal shakeValue() const;
    // The dots' sideways offset for a shake value.
    static qreal shakeOffset(qreal value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The widgets of the arrangement shown, refreshed in place.
    struct Parts {
        QPointer<WelcomeLangButton> vi, en;
        QPointer<QLabel> headline, invitation, samplesCaption;
        QPointer<QWidget> problem;
        QPointer<QLabel> problemText, pinLabel, pinHint, error;
        QPointer<ShakingDots> dots;
        QPointer<PinPad> pad;
        QPointer<ui::BusySpinner> spinner;
    };

    QWidget *arrangement(QWidget *place, bool portrait);
    QWidget *topRow(QWidget *parent);
    QWidget *headlineBlock(QWidget *parent);
    QWidget *samples(QWidget *parent, int height);
    QWidget *pinPanel(QWidget *parent, bool portrait);
    QWidget *problemBox(QWidget *parent);

    void refresh();
    void digit(const QString &digit);
    QCoro::Task<> submit();
    void startShake();
    void shakeFrame();
    void placeStaffHint();

    KioskController &kiosk_;
    std::function<void()> onStaff_;
    Clock &clock_;
    QString digits_;
    std::optional<QString> error_;
    std::optional<QDateTime> shakeStart_;
    std::unique_ptr<Timer> shakeFrames_;
    Parts parts_;
    KioskLayout *layout_;
    QLabel *staffHint_;
};

} // namespace lumivare
