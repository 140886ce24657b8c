#pragma once
// The event page as the studio opens it: a window's route stack with the studio at its root, the
// page pushed over it by openEvent (or by the selfbooth's entry), the event rig's fakes below, the
// host's end of the window channel recording every lock, and a staff PIN of the test's own.

#include "channel/method_channel.h"
#include "event/event_rig.h"
#include "event/screens/event_page.h"
#include "kiosk/controls/kiosk_canvas.h"
#include "kiosk/settings/kiosk_settings.h"
#include "platform/file_picker.h"
#include "support/canvas_clicks.h"
#include "ui/theme/apply_theme.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/route_stack.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace lumivare::testing {

// A file chooser that is always cancelled.
class CancelledFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup, QString) override { co_return std::nullopt; }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup, QString) override { co_return QStringList(); }
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString, std::vector<FileTypeGroup>) override
    {
        co_return std::nullopt;
    }
};

class EventPageRig : public EventRig {
protected:
    static constexpr const char *kStaffPin = "2468";

    void SetUp() override
    {
        EventRig::SetUp();
        if (HasFatalFailure())
            return;
        app_->kiosk().update({.staffPin = QString::fromLatin1(kStaffPin), .recordVideo = false});
        window_.setHandler([this](const channel::MethodCall &call, channel::MethodResult result) {
            if (call.method == QLatin1String("setKiosk"))
                locks_.push_back(call.arguments.toBool());
            result.success();
        });
        // The studio's theme, as the program applies it to the whole application.
        ui::applyTheme(*qApp, ui::buildTheme(ui::Brightness::light, false));
        windowStack_ = std::make_unique<ui::RouteStack>();
        ui::applyTheme(*windowStack_, ui::buildTheme(ui::Brightness::light, false));
        studio_ = new QWidget;
        windowStack_->setRoot(studio_);
    }

    void TearDown() override
    {
        windowStack_.reset();
        drainEvents();
        EventRig::TearDown();
    }

    void showWindow(QSize window = {1280, 800})
    {
        windowStack_->resize(window);
        windowStack_->show();
        windowStack_->activateWindow();
        drainEvents();
    }

    // Opens the page for the party through openEvent, faded in, and waits for its start.
    void open(const StudioEvent &party, QSize window = {1280, 800}, qint64 prints = 0)
    {
        showWindow(window);
        opening_.emplace(openEvent(*studio_, *app_, party, EventSetup{}, prints));
        ASSERT_NO_FATAL_FAILURE(findPage());
        ASSERT_TRUE(processEventsUntil([this] { return page_->controller().sessionFolder() || page_->startError(); }));
    }

    void findPage()
    {
        page_ = qobject_cast<EventPage *>(windowStack_->top());
        ASSERT_TRUE(page_);
        drainEvents();
        advance(EventPage::kFadeIn);
        drainEvents();
    }

    void waitClosed()
    {
        ASSERT_TRUE(processEventsUntil([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return page_.isNull();
        }));
    }

    KioskCanvas &canvas() const { return page_->canvas(); }
    // A screen the page replaced goes once the event loop is back: never found after that.
    QWidget *keyed(const QString &key) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return keyedInCanvas(page_->canvas(), key);
    }
    bool shown(const QString &key) const
    {
        QWidget *control = keyed(key);
        return control && control->isVisibleTo(canvas().content());
    }
    void click(const QString &key)
    {
        clickInCanvas(page_->canvas(), key);
        drainEvents();
    }
    void clickWithin(const QString &container, const QString &key)
    {
        QWidget *outer = keyed(container);
        ASSERT_TRUE(outer) << container.toStdString();
        QWidget *control = outer->findChild<QWidget *>(key);
        ASSERT_TRUE(control) << key.toStdString();
        QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, onScreenCentre(canvas(), *control));
        drainEvents();
    }
    void typePin(const QString &pin)
    {
        for (const QChar digit : pin)
            clickWithin(QStringLiteral("staff-pin-dialog"), QStringLiteral("pin-") + digit);
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(focus, &up);
        drainEvents();
    }
    // Escape and the staff PIN: the staff menu is open.
    void openStaffMenu()
    {
        press(Qt::Key_Escape);
        ASSERT_TRUE(keyed(QStringLiteral("staff-pin-dialog")));
        typePin(QString::fromLatin1(kStaffPin));
        ASSERT_TRUE(processEventsUntil([this] { return keyed(QStringLiteral("event-staff-menu")) != nullptr; }));
    }
    // A print that fails (its dialog is cancelled) of the first shot.
    void failAPrint()
    {
        EventController &event = page_->controller();
        picker_->confirm = false;
        event.openPrint(event.shots().first());
        event.printNow();
        event.closePrint();
        ASSERT_TRUE(processEventsUntil([&] { return event.printing() == 0 && event.lastFailed(); }, 60000));
        drainEvents();
    }
    void shotOnPage(const QString &name)
    {
        EventController &event = page_->controller();
        ASSERT_TRUE(event.sessionFolder());
        const qsizetype before = event.shots().size();
        host_.sendShot(writeJpeg(QDir(*event.sessionFolder()).filePath(name)));
        ASSERT_TRUE(processEventsUntil([&] { return event.shots().size() == before + 1; }));
        eventAdvance(std::chrono::milliseconds(2500));
    }

    channel::MethodChannel window_{link_.hostSide(), "lumivare/window"};
    std::vector<bool> locks_;
    std::unique_ptr<ui::RouteStack> windowStack_;
    QWidget *studio_ = nullptr;
    QPointer<EventPage> page_;
    std::optional<QCoro::Task<>> opening_;
    CancelledFilePicker files_;
};

} // namespace lumivare::testing
