#pragma once

#include "ui/shell/start_readiness.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace lumivare {
class AppController;
class KioskThemeShot;
} // namespace lumivare

namespace lumivare::ui {

// A circle in the accent colour with one capital letter: the studio's avatar.
class InitialAvatar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 48;

    explicit InitialAvatar(QWidget *parent = nullptr);
    // The first character of the name in capitals, "?" for an empty name.
    void setName(const QString &name);
    const QString &letter() const { return letter_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString letter_;
};

// The preview of the kiosk's welcome screen in its current look; a tap opens the look picker.
class ThemePreviewButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 560;

    explicit ThemePreviewButton(QWidget *parent = nullptr);
    KioskThemeShot *shot() const { return shot_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    KioskThemeShot *shot_;
};

struct StartSummaryActions {
    std::function<void()> openSelfbooth{};
    std::function<void()> cancelCountdown{};
    std::function<void()> chooseLook{};
};

// The left side of the start page: who the studio is, whether the selfbooth can open (with its
// button, the countdown and what is still missing), and what customers will see.
class StartSummary : public QWidget {
    Q_OBJECT
public:
    StartSummary(AppController &controller, StartSummaryActions actions, QWidget *parent = nullptr);

    // secondsLeft: the running countdown, none without one.
    void refresh(const StartReadiness &readiness, std::optional<int> secondsLeft);

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    AppController &controller_;
    QWidget *identity_;
    InitialAvatar *avatar_;
    QLabel *studio_;
    QLabel *kiosk_;
    QLabel *heading_;
    QLabel *text_;
    QPushButton *open_;
    QWidget *countdown_;
    QLabel *countdownText_;
    QPushButton *cancel_;
    QLabel *missing_;
    ThemePreviewButton *preview_;
    QLabel *lookName_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
