#pragma once
// The small pieces both top bars share: the zoom label, the shoot button's face, the camera pill,
// the eye button with its hold to peek, and the themed base both bars grow from.

#include "base/clock.h"
#include "camera/camera_types.h"
#include "ui/home/top_bar_hooks.h"

#include <QString>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

namespace lumivare {
class CameraService;
class Library;
} // namespace lumivare

namespace lumivare::ui {

struct StudioColors;

// A menu entry or button's action: the hook's run of the action, when the hook is given.
// hooks must outlive the action (the bar's own copy does).
std::function<void()> runAction(const TopBarHooks &hooks, HomeAction action);
// Puts back every edit of the selected photo, when it has any, as one undo step.
void resetSelectedEdits(Library &library);

// A top bar styled by the sheet its studio theme's colours build: set again (and the bar refreshed)
// when the style, the palette or the parent changes; refreshed when the language changes.
class ThemedTopBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void refresh() = 0;

protected:
    virtual QString styleSheetFor(const StudioColors &colors) const = 0;
    void restyle();
    void changeEvent(QEvent *event) override;

private:
    // Setting the sheet sends the bar a StyleChange of its own.
    bool restyling_ = false;
};

// "Fit" when the zoom in percent rounds to exactly 100, else the rounded percent with "%".
QString topBarZoomLabel(double zoom);
// The library folder's base name, or "Open folder" (translated) without one.
QString folderTitle(const Library &library);

struct ShootFace {
    QString label;
    char32_t codePoint = 0;
    QString tooltip;
    bool enabled = false;
};
// canShoot: the camera is ready to capture or a countdown runs.
ShootFace shootFace(std::optional<int> countdown, bool busy, bool canShoot);

struct CameraPillFace {
    QString label;
    // A colour role of the theme: "muted", "warn", "ok" or "danger".
    const char *dot = "muted";
};
CameraPillFace cameraPillFace(CameraStatus status, const std::optional<QString> &cameraName);

// The camera's status as a rounded outlined pill: the dot, a camera icon and (wide form) the label.
class CameraPill : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 34, kDot = 8, kPadding = 12, kCompactPadding = 8;

    CameraPill(const CameraService &camera, std::function<void()> onTap, bool compact, QWidget *parent = nullptr);
    void refresh();
    QString label() const { return face_.label; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CameraService &camera_;
    bool compact_;
    CameraPillFace face_;
};

// A click toggles the original; pressing and holding peeks until the release (or a cancelled hold).
class EyeButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr Milliseconds kHoldDelay{350};

    EyeButton(Clock &clock, std::function<void()> onClick, std::function<void(bool)> onHold, QWidget *parent = nullptr);
    ~EyeButton() override;
    // showing: the original or a peek shows.
    void setShowing(bool showing);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void endHold();

    Clock &clock_;
    std::function<void()> onClick_;
    std::function<void(bool)> onHold_;
    std::unique_ptr<Timer> holdTimer_;
    bool holding_ = false;
};

} // namespace lumivare::ui
