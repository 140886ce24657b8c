// The print step of a running event: picks, layouts, frames, the print limit and the print jobs
// from the composed image to the event's prints folder at Drive and the printer.

#include "event_rig.h"

#include "base/preferences.h"
#include "cloud/drive/drive_uploader.h"
#include "event/recent_frames.h"
#include "fakes/fake_http_server.h"

namespace lumivare::testing {
namespace {

// Puts one party with three known shots on the event rig, so a test can name a photo by one letter
// and read the picks back as a string. controller() creates the event controller on first use, and
// party_ keeps the fake Drive folder ids for the upload checks.
class EventPrintTest : public EventRig {
protected:
    // A running event with three shots A, B, C (oldest first).
    void startWithShots(const EventSetup &setup = {}, qint64 prints = 0)
    {
        party_ = addEvent(QStringLiteral("Mai's 30th"));
        // No value means the start went through. prints is the number already made when the event
        // starts, and it counts against a print limit.
        ASSERT_EQ(startEvent(party_, setup, prints), std::nullopt);
        // eventShot waits until the list of shots has grown by one, so the files arrive one at a
        // time and in this order.
        for (const char *name : {"A.jpg", "B.jpg", "C.jpg"})
            eventShot(QString::fromLatin1(name));
        eventAdvance(2s);
    }

    PhotoPtr shot(char name) const
    {
        for (const PhotoPtr &photo : event_->shots())
            if (QFileInfo(photo->path).baseName() == QChar::fromLatin1(name))
                return photo;
        return nullptr;
    }

    // Joins the base names in pick order, a repeated photo once per slot, so A, A and B read
    // "AAB".
    QString pickNames() const
    {
        QString names;
        for (const PhotoPtr &photo : event_->picks())
            names += QFileInfo(photo->path).baseName();
        return names;
    }

    // Waits for every print job to end.
    bool jobsEnd()
    {
        // Only the number of running jobs is watched, so a failed job ends the wait just as a
        // printed one does; the caller has to check the job's state.
        return processEventsUntil([&] { return event_->printing() == 0; }, 60000);
    }

    StudioEvent party_;
};

TEST_F(EventPrintTest, PickingFillsSlotsFreesTheLastSlotAndReplacesTheFirstPick)
{
    startWithShots();
    struct Case {
        const char *name;
        StripLayout layout;
        const char *taps; // the picks after openPrint(A), then these taps
        const char *picks;
    };
    // openPrint has already filled the first slot with A. Taps "BCA" in three slots go AB, ABC,
    // and the last A frees the slot that A holds, leaving BC. Taps "AAB" go AA, AAA, and B finds
    // no free slot, so the first A goes and B is added at the end. In the pair, B gives AB and C
    // pushes A out.
    const Case cases[] = {
        {"one photo fills three slots", StripLayout::stack4x6x3, "AA", "AAA"},
        {"a fourth tap frees its last slot", StripLayout::stack4x6x3, "AAA", "AA"},
        {"full: a picked photo frees its last slot", StripLayout::stack4x6x3, "BCA", "BC"},
        {"full: an unpicked photo drops the first", StripLayout::stack4x6x3, "AAB", "AAB"},
        {"full pair: the unpicked drops the first", StripLayout::pair4x6, "BC", "BC"},
        {"single: another photo replaces it", StripLayout::single4x6, "B", "B"},
        {"single: the picked photo is freed", StripLayout::single4x6, "A", ""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        controller().chooseLayout(test.layout);
        controller().openPrint(shot('A'));
        ASSERT_EQ(controller().step(), EventStep::print);
        for (const char *tap = test.taps; *tap; ++tap)
            controller().togglePick(shot(*tap));
        EXPECT_EQ(pickNames(), QString::fromLatin1(test.picks));
        // Ready means that the picks fill the layout exactly: AAA is ready in three slots, AA is
        // not.
        EXPECT_EQ(controller().ready(), int(qstrlen(test.picks)) == controller().needed());
        // Closing empties the picks, so the next row starts again from A alone.
        controller().closePrint();
        EXPECT_TRUE(controller().picks().isEmpty());
    }

    controller().chooseLayout(StripLayout::stack4x6x3);
    controller().openPrint(shot('A'));
    controller().togglePick(shot('B'));
    controller().togglePick(shot('C'));
    // Index 7 lies beyond the three picks and must change nothing.
    controller().unpickAt(7);
    EXPECT_EQ(pickNames(), "ABC");
    // Going from three slots to two cuts the picks from the end, so ABC becomes AB.
    controller().chooseLayout(StripLayout::pair4x6);
    EXPECT_EQ(pickNames(), "AB");
    controller().unpickAt(0);
    EXPECT_EQ(pickNames(), "B");
}

TEST_F(EventPrintTest, OnePrintIsComposedQueuedForThePrintsFolderAndPrinted)
{
    EventSetup setup;
    setup.caption = QStringLiteral("Mai 30");
    startWithShots(setup);
    controller().chooseLayout(StripLayout::pair4x6);
    controller().openPrint(shot('B'));
    controller().togglePick(shot('C'));
    ASSERT_TRUE(controller().ready());
    controller().printNow();
    // printNow goes back to shooting and counts the print at once, without waiting for the job to
    // end.
    EXPECT_EQ(controller().step(), EventStep::shooting);
    EXPECT_EQ(controller().printsMade(), 1);
    ASSERT_EQ(controller().jobs().size(), 1);
    EXPECT_EQ(RecentFrames(*preferences_).load(), QStringList({controller().frameKey()}));
    ASSERT_TRUE(jobsEnd());
    const EventPrintJob &job = *controller().jobs().first();
    EXPECT_EQ(job.state, EventPrintState::done) << job.error.value_or(QString()).toStdString();
    ASSERT_EQ(picker_->printDialogs.size(), 1u);
    EXPECT_TRUE(QFileInfo(picker_->printDialogs.front().outputFile).size() > 0);

    const QDir prints(QDir(*controller().sessionFolder()).filePath("Ảnh in"));
    const QStringList composed = prints.entryList(QDir::Files);
    ASSERT_EQ(composed.size(), 1);
    const QString printed = prints.filePath(composed.first());
    // The uploader knows the print by "print:" plus its file name. Any state but none will do
    // here, since the upload may still be under way.
    EXPECT_NE(app_->drive().editedStateOf(printed, "print:" + composed.first()), UploadState::none);
    // At the fake Drive: in the event's prints folder, not among the originals.
    EXPECT_TRUE(processEventsUntil([&] { return namesIn(*party_.printsId).contains(composed.first()); }, 60000))
        << namesIn(*party_.printsId).join(", ").toStdString();
    // This means something only after the wait above: before the upload has landed, the image
    // would be missing from both folders.
    EXPECT_FALSE(namesIn(*party_.originalsId).contains(composed.first()));
    EXPECT_EQ(EventController::saved(*preferences_)->prints, 1);
}

TEST_F(EventPrintTest, AtTheLimitNothingPrintsAndAFailedJobGivesItsPrintBack)
{
    EventSetup setup;
    setup.printLimit = 2;
    startWithShots(setup, 1);
    EXPECT_EQ(controller().printsLeft(), 1);
    // Makes the print dialog answer with a cancel, so it has to be set before the job gets there.
    picker_->confirm = false;
    controller().openPrint(shot('A'));
    controller().printNow();
    // The job takes its print when it is queued: the limit of 2 less the one made before leaves 1,
    // and this job brings it to 0 before it has ended.
    EXPECT_EQ(controller().printsLeft(), 0);
    EXPECT_FALSE(controller().canPrint());
    controller().openPrint(shot('B'));
    controller().printNow();
    // The refused second printNow adds no job and leaves the print step open, so the test has to
    // close it.
    EXPECT_EQ(controller().jobs().size(), 1);
    EXPECT_EQ(controller().step(), EventStep::print);
    controller().closePrint();

    ASSERT_TRUE(jobsEnd());
    ASSERT_TRUE(controller().lastFailed());
    EXPECT_EQ(controller().lastFailed()->error, "The print was cancelled.");
    // The failed job's print is returned, from 0 left to 1, and the saved count is again the 1
    // that the event started with.
    EXPECT_EQ(controller().printsLeft(), 1);
    EXPECT_TRUE(controller().canPrint());
    EXPECT_EQ(EventController::saved(*preferences_)->prints, 1);
    controller().clearFailed();
    EXPECT_TRUE(controller().jobs().isEmpty());
    EXPECT_FALSE(controller().lastFailed());

    // Without a limit there is always a print left.
    EventController fresh(*app_);
    // No value stands for no limit, unlike the 0 of a limit that is used up.
    EXPECT_EQ(fresh.printsLeft(), std::nullopt);
    EXPECT_TRUE(fresh.canPrint());
}

TEST_F(EventPrintTest, AFailingSlotFrameDownloadKeepsTheBackendsMessageAndTheSetup)
{
    startWithShots();
    SlotFrame frame;
    frame.id = QStringLiteral("77");
    frame.name = QStringLiteral("Gold");
    frame.width = 1200;
    frame.height = 1800;
    // Two slots, so that needed() would show it if this frame were taken despite the failed
    // download.
    frame.slotRects = {QRectF(100, 100, 400, 400), QRectF(100, 600, 400, 400)};
    frame.imageUrl = backend_.apiBase() + "/frames/77/image";
    backend_.script("GET", "/frames/77/image", HttpReply::error(503, "The frame store is resting."));

    controller().openPrint(shot('A'));
    await(controller().chooseFrame(std::nullopt, std::nullopt, frame));
    // The backend client's own words, not the failure's technical form.
    EXPECT_EQ(controller().frameError(), "Could not download the frame (503).");
    EXPECT_FALSE(controller().framePreparing());
    EXPECT_FALSE(controller().setup().slotFrame);
    // Still the single photo of the layout in use before, not the two slots of the failed frame.
    EXPECT_EQ(controller().needed(), 1);

    // A built-in style with its layout clears the error and takes the layout.
    await(controller().chooseFrame(*byId(QStringLiteral("wedding")), StripLayout::stack4x6x3));
    EXPECT_FALSE(controller().frameError());
    EXPECT_EQ(controller().setup().frame.id, "wedding");
    EXPECT_EQ(controller().layout(), StripLayout::stack4x6x3);
    EXPECT_EQ(EventController::saved(*preferences_)->setup.frame.id, "wedding");
}

TEST_F(EventPrintTest, ADisposedControllerSendsNothingWhileItsPrintJobFinishes)
{
    startWithShots();
    // Holds the dialog open, which keeps the job unfinished until release().
    picker_->hold = true;
    controller().openPrint(shot('C'));
    controller().printNow();
    ASSERT_TRUE(processEventsUntil([&] { return !picker_->printDialogs.empty(); }, 60000));
    // The spy starts only once the dialog is up, so the signals sent while the job was being set
    // up are not counted.
    QSignalSpy notices(&controller(), &EventController::changed);
    controller().dispose();
    picker_->release();
    // The job goes on after dispose(): its state and the count of running jobs are still updated,
    // only the changed signal stays silent.
    ASSERT_TRUE(jobsEnd());
    EXPECT_EQ(controller().jobs().first()->state, EventPrintState::done);
    EXPECT_GT(QFileInfo(picker_->printDialogs.front().outputFile).size(), 0);
    EXPECT_EQ(notices.count(), 0);
}

} // namespace
} // namespace lumivare::testing
