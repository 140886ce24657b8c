#pragma once

#include "kiosk/skins/christmas_modal.h"

#include <QString>
#include <QWidget>

namespace lumivare {

class KioskController;
class XmasPill;
class XmasGhostPill;
class SkinText;

// The text with its first character upper-cased and the rest unchanged; an empty text stays.
QString capitalizedFirst(const QString &text);

// The Christmas question before the customer ends the session early: a red bauble with "!", the
// question, what ending does with the number of shots, "Keep shooting" and "End & get the QR".
// A tap on the layer keeps shooting. Refreshes itself on the controller and the language.
class ChristmasEndQuestion : public ChristmasModal {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kSeed = 4;

    explicit ChristmasEndQuestion(KioskController &kiosk, QWidget *parent = nullptr);

    void refresh();

private:
    KioskController &kiosk_;
    SkinText *title_;
    SkinText *text_;
    XmasGhostPill *keep_;
    XmasPill *end_;
};

// The Christmas question after the customer stood idle: a gold bauble with the seconds left,
// "Are you still there?" and "I’m still here". A tap anywhere counts as activity. Counts down on
// each of the controller's notifications.
class ChristmasIdlePrompt : public ChristmasModal {
    Q_OBJECT
public:
    static constexpr int kWidth = 560;
    static constexpr int kSeed = 8;

    explicit ChristmasIdlePrompt(KioskController &kiosk, QWidget *parent = nullptr);

    // The whole seconds of the time left, truncated, plus one.
    int secondsShown() const { return seconds_; }
    void refresh();

private:
    KioskController &kiosk_;
    SkinText *figure_;
    SkinText *title_;
    SkinText *text_;
    XmasPill *stillHere_;
    int seconds_ = 0;
};

// The red ribbon banner at the top centre while a time warning shows: "Almost time", the time
// left and "A few more shots!". It lies over the whole page and takes no taps, so the screen
// below stays usable.
class ChristmasTimeWarning : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kSeed = 6;

    explicit ChristmasTimeWarning(KioskController &kiosk, QWidget *parent = nullptr);

    QString timeText() const;
    QRectF banner() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KioskController &kiosk_;
};

} // namespace lumivare
