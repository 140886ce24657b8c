/*
 * Shows the setup checklist as a column of six step rows and keeps their texts in line with the
 * services. The constructor creates the rows once, in display order, and hands each one its
 * callback; refresh then rewrites titles, details, done marks and button labels on those same
 * rows, so it can be repeated whenever the state changes. Nothing here subscribes to the services,
 * so the owner has to call refresh, and the heading stays without text until the first call. Style
 * changes take a separate path, from changeEvent to restyle, which touches the heading alone.
 */
#include "ui/shell/start_steps.h"

#include "camera/camera_service.h"
#include "cloud/account/kiosk_account.h"
#include "controller/app_controller.h"
#include "kiosk/settings/kiosk_settings.h"
#include "l10n/tr.h"
#include "ui/shell/start_step.h"
#include "ui/shell/start_step_texts.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivare::ui {

// The controller is held by reference and has to outlive every refresh. The rows are children of
// this widget and are deleted with it.
StartSteps::StartSteps(AppController &controller, StartStepActions actions, QWidget *parent)
    : QWidget(parent), controller_(controller), heading_(new QLabel(this)),
      account_(new StartStep(QStringLiteral("step-account"), actions.signIn, this)),
      drive_(new StartStep(QStringLiteral("step-drive"), actions.connectDrive, this)),
      camera_(new StartStep(QStringLiteral("step-camera"), actions.tryCardAgain, this)),
      pin_(new StartStep(QStringLiteral("step-pin"), actions.changePin, this)),
      theme_(new StartStep(QStringLiteral("step-theme"), actions.chooseLook, this)),
      looks_(new StartStep(QStringLiteral("step-looks"), actions.editStyle, this))
{
    setObjectName(QStringLiteral("start-steps"));
    heading_->setObjectName(QStringLiteral("start-steps-heading"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(heading_);
    column->addSpacing(4);
    for (StartStep *step : {account_, drive_, camera_, pin_, theme_, looks_})
        column->addWidget(step);
    column->addStretch(1);
    // If no theme can be found yet, this does nothing and a later StyleChange event does the work.
    restyle();
}

void StartSteps::refresh(const StartReadiness &readiness, const std::optional<VideoInput> &card, bool checkingCard)
{
    heading_->setText(l10n::tr(QStringLiteral("Set up the selfbooth")));
    // The optional may be empty. readiness has to describe this same account, because its account
    // and drive flags are what permit the dereferences below.
    const std::optional<BoothAccount> &account = controller_.account().account();
    const KioskSettings &kiosk = controller_.kiosk();
    const CameraService &camera = controller_.camera();

    // Once signed in, a non-empty email is shown; a missing or empty one falls back to the kiosk
    // name.
    QString accountDetail = l10n::tr(QStringLiteral("Sign this kiosk in with a manager account first."));
    if (readiness.account)
        accountDetail = account->email && !account->email->isEmpty() ? *account->email : account->kioskName;
    account_->show({.title = l10n::tr(QStringLiteral("Studio account")),
                    .detail = accountDetail,
                    .done = readiness.account,
                    .action = readiness.account ? QString() : l10n::tr(QStringLiteral("Sign in"))});

    // Connect is offered only between the two states: signed in but without Drive. With no account
    // the action text stays empty, since signing in comes first.
    drive_->show({.title = l10n::tr(QStringLiteral("Google Drive")),
                  .detail = readiness.drive
                                ? l10n::tr(QStringLiteral("Photos upload to {email}"),
                                           {{QStringLiteral("email"), account->driveEmail.value_or(QString())}})
                                : l10n::tr(QStringLiteral("Connect the studio’s Google Drive on the admin page.")),
                  .done = readiness.drive,
                  .action = readiness.account && !readiness.drive ? l10n::tr(QStringLiteral("Connect")) : QString()});

    QString cameraDetail = cameraText(camera);
    if (const std::optional<QString> line = cameraLiveViewLine(camera, card))
        cameraDetail += QLatin1Char('\n') + *line;
    // The button gets a label only while there is an HDMI problem. During a check the label
    // changes and actionEnabled is false, both from the same flag.
    QString cameraAction;
    if (camera.hdmiProblem())
        cameraAction = checkingCard ? l10n::tr(QStringLiteral("Checking…")) : l10n::tr(QStringLiteral("Try again"));
    camera_->show({.title = l10n::tr(QStringLiteral("Camera")),
                   .detail = cameraDetail,
                   .done = readiness.camera,
                   .warning = cameraWarning(camera, card),
                   .action = cameraAction,
                   .actionEnabled = !checkingCard});

    pin_->show({.title = l10n::tr(QStringLiteral("Staff PIN")),
                .detail = pinDetail(kiosk, readiness.pin),
                .done = readiness.pin,
                .action = l10n::tr(QStringLiteral("Change"))});
    // This step and the next pass done as a constant: they offer a choice but never count as open
    // work here.
    theme_->show({.title = l10n::tr(QStringLiteral("Selfbooth look")),
                  .detail = themeDetail(kiosk, account),
                  .done = true,
                  .action = l10n::tr(QStringLiteral("Choose"))});
    looks_->show({.title = l10n::tr(QStringLiteral("Style & shooting")),
                  .detail = styleLine(kiosk, controller_.presets()),
                  .done = true,
                  .action = l10n::tr(QStringLiteral("Edit"))});
}

// The flag turns a nested call into a no-op, should applying the style raise another StyleChange
// on this widget.
void StartSteps::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme || restyling_)
        return;
    restyling_ = true;
    TextStyle heading = theme->text.titleLarge;
    heading.weight = 700;
    heading.color = theme->colors.text;
    applyTextStyle(*heading_, heading);
    restyling_ = false;
}

void StartSteps::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace lumivare::ui
