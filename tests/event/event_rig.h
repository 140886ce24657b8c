#pragma once
// The application controller on fakes (see the kiosk rig) with the event controller on top: an
// event whose Drive folders exist at the fake Drive, and a print dialog that prints to PDF files.

#include "event/event_controller.h"
#include "fakes/fake_print_picker.h"
#include "kiosk_session/kiosk_rig.h"
#include "print/print_service.h"

#include <QSignalSpy>

namespace lumivare::testing {

class EventRig : public KioskRig {
protected:
    void SetUp() override
    {
        KioskRig::SetUp();
        picker_ = std::make_shared<FakePrintPicker>(home_.filePath("printed"));
        QDir().mkpath(home_.filePath("printed"));
        app_->printing().setPicker(picker_);
    }

    void TearDown() override
    {
        event_.reset();
        picker_->release();
        KioskRig::TearDown();
    }

    // Quits the application controller and starts a new one on the same home, preferences and
    // fakes, as a restart of the program does.
    void restartApp()
    {
        event_.reset();
        processEventsUntil([this] { return !app_->drive().running(); }, 20000);
        drainEvents();
        app_.reset();
        drainEvents();
        AppEnvironment environment;
        environment.messenger = &link_.appSide();
        environment.preferences = preferences_.get();
        environment.credentials = &credentials_;
        environment.clock = &clock_;
        environment.kioskDefaults.apiBase = backend_.apiBase();
        environment.driveRest.apiBase = drive_.address().toString();
        environment.driveRest.webBase = drive_.address().toString();
        environment.looksFolder = home_.filePath("looks");
        environment.framesFolder = home_.filePath("frames");
        environment.printPicker = picker_;
        app_ = std::make_unique<AppController>(std::move(environment));
        await(app_->init());
        app_->tether().setHdmiInput(QStringLiteral("off"));
        host_.sendStatus("ready", {{"supportsLiveView", true}, {"canCapture", true}});
        ASSERT_TRUE(processEventsUntil([this] { return app_->camera().canCapture().value_or(false); }));
    }

    EventController &controller()
    {
        if (!event_)
            event_ = std::make_unique<EventController>(*app_);
        return *event_;
    }

    // A party with its Drive folder, originals and prints folders at the fake Drive.
    StudioEvent addEvent(const QString &name)
    {
        FakeStudioBackend::Event party;
        party.name = name;
        party.drive.folderId = drive_.addFolder(name);
        party.drive.originalsId = drive_.addFolder(QStringLiteral("Originals"), party.drive.folderId);
        party.drive.printsId = drive_.addFolder(QStringLiteral("Prints"), party.drive.folderId);
        party.drive.account = backend_.driveAccount;
        const FakeStudioBackend::Event &made = backend_.addEvent(party);
        StudioEvent event;
        event.id = made.id;
        event.name = made.name;
        event.folderId = made.drive.folderId;
        event.originalsId = made.drive.originalsId;
        event.printsId = made.drive.printsId;
        event.account = made.drive.account;
        return event;
    }

    std::optional<QString> startEvent(const StudioEvent &event, const EventSetup &setup = {}, qint64 prints = 0)
    {
        return await(controller().start(event, setup, prints));
    }

    // The camera delivers a shot into the session folder; waits until the event has it.
    void eventShot(const QString &name)
    {
        ASSERT_TRUE(controller().sessionFolder());
        const qsizetype before = controller().shots().size();
        host_.sendShot(writeJpeg(QDir(*controller().sessionFolder()).filePath(name)));
        ASSERT_TRUE(processEventsUntil([&] { return controller().shots().size() == before + 1; }));
    }

    void eventAdvance(Milliseconds by)
    {
        for (Milliseconds done{0}; done < by; done += EventController::kTickInterval) {
            clock_.advance(std::min(EventController::kTickInterval, by - done));
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<EventController> event_;
    std::shared_ptr<FakePrintPicker> picker_;
};

} // namespace lumivare::testing
