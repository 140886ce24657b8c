#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace lumivare {

class KioskController;
class KioskLayout;
class KioskPrimaryButton;
class KioskSecondaryButton;
class KioskClampedText;

// One row of the booking card: a muted glyph, the label 170 wide in the small style and the
// value in the strong body style at 22, 16 apart.
class KioskFact : public QWidget {
    Q_OBJECT
public:
    KioskFact(char32_t glyph, QWidget *parent = nullptr);

    void setFact(const QString &label, const QString &value);
    QString label() const;
    QString value() const;
    QLabel *valueLabel() const { return value_; }
    // Styles the parts for the theme in force at the row.
    void restyle();

private:
    char32_t glyph_;
    QLabel *icon_;
    QLabel *label_;
    QLabel *value_;
};

// The customer's booking after the PIN was found: the greeting, the booking card and the buttons
// that start the session or go back. Keeps nothing of its own: refresh() reads the controller
// again, and the screen calls it itself on every change of the controller and of the language.
// Shows nothing while the controller holds no booking.
class OnlineOrderScreen : public QWidget {
    Q_OBJECT
public:
    OnlineOrderScreen(KioskController &kiosk, std::function<void()> onStaff, QWidget *parent = nullptr);
    ~OnlineOrderScreen() override;

    void refresh();

protected:
    bool event(QEvent *event) override;

private:
    struct Parts;
    QWidget *build(QWidget *place, bool portrait);
    QWidget *greeting(QWidget *place);
    QWidget *booking(QWidget *place);
    QWidget *actions(QWidget *place);
    QLabel *footLine(QWidget *place);
    void restyle();
    void start();

    KioskController &kiosk_;
    std::function<void()> onStaff_;
    KioskLayout *layout_;
    std::unique_ptr<Parts> parts_;
};

} // namespace lumivare
