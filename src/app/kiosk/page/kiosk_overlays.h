#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace lumivare {

class KioskController;
class KioskPrimaryButton;

// The amber pill that tells the customer how much booked time is left, shown while the
// controller's time warning is up: centred 84 below the top of the page, a timer glyph and
// "Only {time} left". It lies over the whole page but never takes a press, so the screen below
// keeps working while it shows. Refreshes itself on the controller and the language.
class KioskTimeWarning : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTop = 84;
    static constexpr qreal kTextSize = 24;

    explicit KioskTimeWarning(KioskController &kiosk, QWidget *parent = nullptr);

    QString text() const;
    // The pill, in this widget's coordinates.
    QRect pillGeometry() const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void place();

    KioskController &kiosk_;
    QWidget *pill_;
    QLabel *glyph_;
    QLabel *text_;
};

// The question after the customer stood idle: black at 45 % over the page and a card asking
// "Are you still there?" with the seconds until the kiosk starts over. The button and a tap
// anywhere on the dim layer count as activity, which takes the prompt away.
class KioskIdlePrompt : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 560;
    static constexpr qreal kDimOpacity = 0.45;

    explicit KioskIdlePrompt(KioskController &kiosk, QWidget *parent = nullptr);

    // The figure of "Starting over in {n} s".
    int secondsShown() const { return seconds_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refresh();
    void restyle();

    KioskController &kiosk_;
    QWidget *card_;
    QLabel *title_;
    QLabel *countdown_;
    KioskPrimaryButton *stillHere_;
    int seconds_ = 0;
};

} // namespace lumivare
