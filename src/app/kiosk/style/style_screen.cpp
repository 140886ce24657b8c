/*
 * Puts the kiosk header above a style editor and connects both to the kiosk controller. The editor
 * gets one action, which begins the shooting, and a callback that asks for a fresh sample. Changes
 * come back through the host's watch, whose handler sets the header state.
 */
#include "kiosk/style/style_screen.h"

#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_header.h"
#include "kiosk/session/kiosk_controller.h"
#include "kiosk/style/style_editor.h"
#include "l10n/tr.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lumivare {

namespace {

constexpr char32_t kCameraGlyph = 0xE3AF;

} // namespace

StyleScreen::StyleScreen(KioskController &kiosk, StyleCaches caches, QWidget *parent)
    : QWidget(parent), kiosk_(kiosk), host_(kiosk), header_(new KioskHeader(kiosk))
{
    setObjectName(QStringLiteral("kiosk-style-screen"));
    // The guarded pointer turns null when the controller is destroyed, so a button press or sample
    // request that arrives afterwards does nothing.
    QPointer<KioskController> controller(&kiosk);
    const StyleActionMaker start = [controller] {
        auto *button = new KioskPrimaryButton({.label = l10n::tr(QStringLiteral("Start shooting")),
                                               .onPressed =
                                                   [controller] {
                                                       if (controller)
                                                           controller->beginShooting();
                                                   },
                                               .icon = kCameraGlyph,
                                               .height = kActionHeight});
        button->setObjectName(QStringLiteral("kiosk-style-start"));
        return button;
    };
    editor_ = new StyleEditor(host_, std::move(caches), {start}, [controller] {
        if (controller)
            controller->refreshSample();
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(editor_, 1);
    // The state is built anew from the controller on each call, so the header needs no record of
    // what changed.
    host_.watch(this, [this] { header_->setState(KioskHeaderState::of(kiosk_)); });
}

} // namespace lumivare
