#include "event_setup_dialog/setup_dialog_rig.h"

#include "l10n/language.h"
#include "slot_frames/frame_images.h"
#include "support/event_loop.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace lumivare::testing {

SetupDialogRig::SetupDialogRig()
{
    l10n::Language::instance().set(l10n::AppLanguage::en);
    ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
    EXPECT_TRUE(temp.isValid());
    EXPECT_TRUE(backend.listen());
    settings = std::make_unique<KioskSettings>(preferences, credentials,
                                               KioskBuildDefaults{backend.apiBase(), {}, QStringLiteral("1234")});
    settings->update({.kioskKey = backend.addKioskKey()});
    online = std::make_unique<OnlineOrders>(
        *settings, clock, []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("machine-7"); });
    await(presets.load(preferences));
    printing.load();
    printPicker = std::make_shared<FakePrintPicker>(temp.filePath(QStringLiteral("printed")));
    printing.setPicker(printPicker);
    window = std::make_unique<ui::RouteStack>();
    window->setRoot(new QWidget);
    window->resize(900, 860);
    window->show();
}

SetupDialogRig::~SetupDialogRig()
{
    printPicker->release();
    closeDialog();
    window.reset();
    drainEvents();
    // Frame pictures still on their way from the backend are let finish, so that nothing is left
    // waiting on the network when the program ends.
    processEventsUntil(
        [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (const QNetworkAccessManager *network : qApp->findChildren<QNetworkAccessManager *>())
                if (!network->findChildren<QNetworkReply *>().isEmpty())
                    return false;
            return true;
        },
        10000);
    l10n::Language::instance().resetForTesting();
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

ui::EventSetupServices SetupDialogRig::services()
{
    return {presets, printing, frames, *online, preferences, files, clock};
}

QCoro::Task<> SetupDialogRig::watch(QWidget *root, ui::EventSetupServices services, std::shared_ptr<Outcome> outcome)
{
    auto showing = ui::showEventSetupDialog(root, services);
    std::optional<ui::EventSetupResult> result = co_await showing;
    outcome->result = std::move(result);
    outcome->done = true;
}

ui::EventSetupDialog &SetupDialogRig::open(bool waitForFrames)
{
    outcome_ = std::make_shared<Outcome>();
    watch(window.get(), services(), outcome_);
    dialog_ = qobject_cast<ui::EventSetupDialog *>(window->top());
    EXPECT_NE(dialog_, nullptr);
    if (waitForFrames) {
        EXPECT_TRUE(processEventsUntil([this] { return dialog_->studioFramesLoaded(); }));
        drainEvents(20);
    }
    return *dialog_;
}

void SetupDialogRig::closeDialog()
{
    if (dialog_)
        dialog_->dismiss();
    drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drainEvents();
}

bool SetupDialogRig::shows(const QString &name) const
{
    QWidget *widget = dialog_ ? dialog_->findChild<QWidget *>(name) : nullptr;
    return widget && widget->isVisibleTo(dialog_);
}

void SetupDialogRig::click(const QString &name)
{
    auto *button = find<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisibleTo(dialog_)) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    button->click();
    drainEvents();
}

void SetupDialogRig::type(const QString &field, const QString &text)
{
    auto *edit = find<QLineEdit>(field);
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    drainEvents();
}

void SetupDialogRig::startAndWait()
{
    click(QStringLiteral("event-start"));
    ASSERT_TRUE(processEventsUntil([this] { return !dialog_ || !dialog_->isStarting(); }, 20000));
    drainEvents();
}

QString SetupDialogRig::errorText() const
{
    auto *line = dialog_ ? dialog_->findChild<QLabel *>(QStringLiteral("event-error")) : nullptr;
    return line && line->isVisibleTo(dialog_) ? line->text() : QString();
}

void SetupDialogRig::addStudioFrame(const QString &id, const QString &name, const QString &category)
{
    const QString path = QStringLiteral("/frames/%1.png").arg(id);
    backend.serveFile(path, pngBytes(frameImage(QSize(300, 450), kWhite, {{QRect(30, 30, 240, 300), kClear}})));
    backend.frames.append(QJsonObject{{"id", id},
                                      {"name", name},
                                      {"category", category},
                                      {"width", 300},
                                      {"height", 450},
                                      {"slots", QJsonArray{QJsonObject{{"x", 30}, {"y", 30}, {"w", 240}, {"h", 300}}}},
                                      {"imageUrl", path}});
}

QString SetupDialogRig::writePng(const QString &name, bool withWindow)
{
    const QString path = temp.filePath(name);
    QList<std::pair<QRect, QColor>> areas;
    if (withWindow)
        areas.append({QRect(40, 40, 220, 300), kClear});
    EXPECT_TRUE(frameImage(QSize(300, 450), kWhite, areas).save(path, "PNG"));
    return path;
}

} // namespace lumivare::testing
