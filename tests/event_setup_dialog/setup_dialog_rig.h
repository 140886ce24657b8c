#pragma once
// The event setup dialog over real services on a temporary folder: the backend client against the
// fake studio backend (events, frames, frame images), the slot-frame store, the look store and the
// print service, with a file chooser and a print dialog answered by the test; shown in a themed
// window of routes, in English.

#include "base/manual_clock.h"
#include "base/preferences.h"
#include "booth/frames/slot_frame_store.h"
#include "cloud/online_orders.h"
#include "event/setup_dialog/event_setup_dialog.h"
#include "fakes/fake_print_picker.h"
#include "fakes/fake_studio_backend.h"
#include "fakes/memory_credential_store.h"
#include "kiosk/settings/kiosk_settings.h"
#include "platform/file_picker.h"
#include "presets/preset_store.h"
#include "print/print_service.h"

#include <QAbstractButton>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lumivare::ui {
class RouteStack;
}

namespace lumivare::testing {

// Answers every open-file chooser with `answer` and keeps the groups it was asked for.
class AnsweredFilePicker : public FilePicker {
public:
    std::optional<QString> answer;
    QList<FileTypeGroup> asked;

    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup group, QString) override
    {
        asked.append(group);
        const std::optional<QString> path = answer;
        co_return path;
    }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup, QString) override { co_return QStringList(); }
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString, std::vector<FileTypeGroup>) override
    {
        co_return std::nullopt;
    }
};

class SetupDialogRig : public ::testing::Test {
protected:
    SetupDialogRig();
    ~SetupDialogRig() override;

    ui::EventSetupServices services();
    // Opens the dialog and waits until its studio and local frames are in.
    ui::EventSetupDialog &open(bool waitForFrames = true);
    ui::EventSetupDialog &dialog() const { return *dialog_; }
    // Closes the dialog and lets it go.
    void closeDialog();
    bool closed() const { return outcome_->done; }
    const std::optional<ui::EventSetupResult> &result() const { return outcome_->result; }

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        T *found = dialog_ ? dialog_->findChild<T *>(name) : nullptr;
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    bool shows(const QString &name) const;
    void click(const QString &name);
    void type(const QString &field, const QString &text);
    // Clicks the start button and waits until starting ends.
    void startAndWait();
    QString errorText() const;

    // A studio frame at the fake backend, its picture served there: a 300 x 450 white page with
    // one transparent window.
    void addStudioFrame(const QString &id, const QString &name, const QString &category = QStringLiteral("wedding"));
    // A PNG file in the temporary folder, with a transparent window or without.
    QString writePng(const QString &name, bool withWindow);

    QTemporaryDir temp;
    ManualClock clock;
    FakeStudioBackend backend{clock};
    Preferences preferences{temp.filePath(QStringLiteral("prefs.json"))};
    MemoryCredentialStore credentials;
    std::unique_ptr<KioskSettings> settings;
    std::unique_ptr<OnlineOrders> online;
    SlotFrameStore frames{temp.filePath(QStringLiteral("frames"))};
    PresetStore presets{temp.filePath(QStringLiteral("looks"))};
    PrintService printing{preferences};
    std::shared_ptr<FakePrintPicker> printPicker;
    AnsweredFilePicker files;
    std::unique_ptr<ui::RouteStack> window;

private:
    struct Outcome {
        bool done = false;
        std::optional<ui::EventSetupResult> result;
    };
    static QCoro::Task<> watch(QWidget *root, ui::EventSetupServices services, std::shared_ptr<Outcome> outcome);

    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
    QPointer<ui::EventSetupDialog> dialog_;
};

} // namespace lumivare::testing
