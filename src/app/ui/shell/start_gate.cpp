/*
 * Keeps one child screen in step with the kiosk settings' start mode. route() runs once at
 * construction and again on every settings change: it maps the stored string to a screen, reports
 * its name and swaps the child only if the screen differs. Whoever covers the gate sets a flag
 * that silences the screen views but not the routing.
 */
#include "ui/shell/start_gate.h"

#include "base/enum_names.h"
#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "platform/usage.h"
#include "ui/shell/editor_gate.h"
#include "ui/shell/mode_picker_page.h"
#include "ui/shell/selfbooth_start_page.h"
#include "ui/shell/settings_dialog.h"

#include <QVBoxLayout>

namespace lumivare::ui {

StartScreen startScreenFor(const QString &startMode)
{
    if (startMode == QLatin1String("selfbooth"))
        return StartScreen::selfboothStart;
    if (startMode == QLatin1String("editor"))
        return StartScreen::editor;
    return StartScreen::modePicker;
}

QString screenNameOf(StartScreen screen)
{
    // The rows tie the reported names to the enum; a value without a row falls back to the mode
    // picker's name.
    static constexpr EnumName<StartScreen> kScreenRows[] = {
        {StartScreen::selfboothStart, "selfbooth_start"},
        {StartScreen::editor, "library"},
        {StartScreen::modePicker, "mode_picker"},
    };
    static constexpr auto kScreenNames = enumNames("StartScreen", kScreenRows);
    return kScreenNames.name(screen, StartScreen::modePicker);
}

// Only a reference to the usage object is kept, so one passed in must outlive the gate.
StartGate::StartGate(AppController &controller, QWidget *parent, Usage *usage)
    : QWidget(parent), controller_(controller), usage_(usage ? *usage : Usage::instance())
{
    setObjectName(QStringLiteral("start-gate"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(&controller_.kiosk(), &KioskSettings::changed, this, &StartGate::route);
    route();
}

void StartGate::route()
{
    const StartScreen screen = startScreenFor(controller_.kiosk().startMode());
    const QString name = screenNameOf(screen);
    // Set even while the gate is covered, and before the early return below, so a settings change
    // that keeps the screen still reports its view again.
    usage_.setRootScreenName(name);
    if (!covered_)
        usage_.screenView(name);

    // The same screen stays with its state; only a different one is built anew.
    if (current_ && screen == screen_)
        return;
    screen_ = screen;
    if (current_) {
        // The old screen may be the sender of this change (the picker's "Continue"), so it goes
        // once the event loop is back.
        current_->hide();
        layout()->removeWidget(current_);
        current_->deleteLater();
    }
    current_ = build(screen);
    layout()->addWidget(current_);
    // A child created under a visible parent starts hidden. During construction the gate is not
    // visible yet, and showing it later shows the child too.
    if (isVisible())
        current_->show();
}

QWidget *StartGate::build(StartScreen screen)
{
    switch (screen) {
    case StartScreen::selfboothStart:
        // The task returned by showSettingsDialog() is dropped: a QCoro task starts at once and
        // runs on without its handle.
        return new SelfboothStartPage(
            controller_,
            SelfboothStartActions{.openSettings = [this](QWidget *over) { showSettingsDialog(over, controller_); }},
            this);
    case StartScreen::editor:
        return new EditorGate(controller_, this);
    case StartScreen::modePicker:
        break;
    }
    return new ModePickerPage(controller_, this);
}

} // namespace lumivare::ui
