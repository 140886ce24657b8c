#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lumivare {
class AppController;
class Usage;
} // namespace lumivare

namespace lumivare::ui {

// The screens the start gate chooses between.
enum class StartScreen { selfboothStart, editor, modePicker };

// "selfbooth" and "editor" (exactly) name their screens; any other value means that no mode was
// chosen yet.
StartScreen startScreenFor(const QString &startMode);
// The name the screen reports its views under: "selfbooth_start", "library" or "mode_picker".
QString screenNameOf(StartScreen screen);

// The first screen after the splash. Shows the screen of the kiosk settings' start mode and
// follows every change of the settings, so a choice on the mode picker (or later in the
// settings) replaces the screen at once. Each decision becomes the analytics' root screen and is
// reported as a screen view unless another screen lies on top of the gate.
class StartGate : public QWidget {
    Q_OBJECT
public:
    // usage: where screen views go; none is the process-wide queue.
    explicit StartGate(AppController &controller, QWidget *parent = nullptr, Usage *usage = nullptr);

    StartScreen screen() const { return screen_; }
    QWidget *currentScreen() const { return current_; }

    // Another screen (the kiosk, a pushed page) lies on top of the gate: it goes on routing but
    // reports no screen views until it is uncovered.
    void setCovered(bool covered) { covered_ = covered; }
    bool isCovered() const { return covered_; }

private:
    void route();
    QWidget *build(StartScreen screen);

    AppController &controller_;
    Usage &usage_;
    StartScreen screen_ = StartScreen::modePicker;
    QPointer<QWidget> current_;
    bool covered_ = false;
};

} // namespace lumivare::ui
