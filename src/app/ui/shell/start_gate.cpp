#include "ui/shell/start_gate.h"

#include "base/enum_names.h"
#include "controller/app_controller.h"
#include "event/screens/selfbooth_mode.h"
#include "kiosk/page/kiosk_actions.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "platform/usage.h"
#include "ui/shell/editor_gate.h"
#include "ui/shell/mode_picker_page.h"
#include "ui/shell/unbuilt_screen.h"

#include <QPushButton>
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
    static constexpr EnumName<StartScreen> kScreenRows[] = {
        {StartScreen::selfboothStart, "selfbooth_start"},
        {StartScreen::editor, "library"},
        {StartScreen::modePicker, "mode_picker"},
    };
    static constexpr auto kScreenNames = enumNames("StartScreen", kScreenRows);
    return kScreenNames.name(screen, StartScreen::modePicker);
}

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
    if (isVisible())
        current_->show();
}

QWidget *StartGate::build(StartScreen screen)
{
    switch (screen) {
    case StartScreen::selfboothStart: {
        // Until the selfbooth start page exists, the kiosk is still set up and opened from here.
        auto *placeholder = new UnbuiltScreen(QStringLiteral("selfbooth-start-page"), this);
        auto *open = new QPushButton(l10n::tr(QStringLiteral("Open selfbooth")));
        open->setObjectName(QStringLiteral("selfbooth-open"));
        connect(&l10n::Language::instance(), &l10n::Language::changed, open,
                [open] { open->setText(l10n::tr(QStringLiteral("Open selfbooth"))); });
        connect(open, &QPushButton::clicked, placeholder,
                [this, placeholder] { openSelfbooth(*placeholder, controller_); });
        placeholder->addBelow(open);
        placeholder->addBelow(new KioskActions(controller_, true));
        return placeholder;
    }
    case StartScreen::editor:
        return new EditorGate(controller_, this);
    case StartScreen::modePicker:
        break;
    }
    return new ModePickerPage(controller_, this);
}

} // namespace lumivare::ui
