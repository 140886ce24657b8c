// Upload progress per online order, counted from the Drive queue and reported to the backend.
#include "account/account_rig.h"

#include "booth/core/booth_uploader.h"
#include "cloud/account/upload_report.h"

#include <QPointer>

#include <vector>

using namespace lumivare;
using namespace lumivare::testing;
using namespace std::chrono_literals;

namespace {

// The Drive queue as the report sees it: a state per file and its change signal.
class QueueStates final : public BoothUploader {
public:
    // Stores the state before notifying, because the listeners run inside this call and may read
    // stateOf at once.
    void set(const QString &path, UploadState state)
    {
        states_.insert(path, state);
        notify();
    }
    void notify()
    {
        // A destroyed context reads as null through its QPointer, so its listener is skipped,
        // though the entry stays in the list. This matters in the tests that replace the report
        // while the queue lives on.
        for (const auto &[context, listener] : listeners_)
            if (context)
                listener();
    }

    // A path that was never set reads as none. The tests use this for shots the queue has not
    // reported on yet, and the report counts them as uploading.
    UploadState stateOf(const QString &path) const override { return states_.value(path, UploadState::none); }
    void connectChanged(QObject *context, std::function<void()> listener) override
    {
        listeners_.emplace_back(QPointer<QObject>(context), std::move(listener));
    }

    // From here to setLinkByNameHook the interface gets inert answers, enough to make the class
    // concrete.
    std::optional<QString> accountEmail() const override { return std::nullopt; }
    bool lacksDriveAccess() const override { return false; }
    std::optional<DriveFolder> activeFolder() const override { return std::nullopt; }
    QCoro::Task<DriveFolder> createFolder(QString name) override { co_return DriveFolder{name, name, std::nullopt}; }
    void setActiveFolder(std::optional<DriveFolder>) override {}
    QCoro::Task<> setLinkSharing(QString, bool) override { co_return; }
    QString folderLink(const QString &folderId) const override { return folderId; }
    void setTargetHook(TargetHook) override {}
    void setLinkByNameHook(LinkByNameHook) override {}

private:
    QHash<QString, UploadState> states_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> listeners_;
};

class UploadReportTest : public AccountRig {
protected:
    UploadReportTest()
    {
        signInByHand();
        for (const char *id : {"o1", "o2"})
            backend.addOrder({.id = id});
    }

    std::unique_ptr<UploadReport> makeReport()
    {
        // Each report gets the same queue, preferences and clock, so a second one finds what the
        // first one stored.
        return std::make_unique<UploadReport>(queue, UploadReport::reportingTo(*orders), preferences, clock);
    }

    // Counts requests, refused ones included.
    int reports() const { return backend.countOf("POST", "/kiosk/orders/*/uploads"); }
    // The id must exist at the backend, since the order is dereferenced unchecked. The result is
    // nullopt until a report for it has been accepted.
    std::optional<QJsonObject> lastReportOf(const QString &id) { return backend.order(id)->uploads; }

    static QJsonObject counts(qint64 shots, qint64 uploaded, qint64 uploading, qint64 failed)
    {
        // Built with UploadCounts::toJson, so the tests compare numbers and do not spell out the
        // JSON fields.
        return UploadCounts{shots, uploaded, uploading, failed}.toJson();
    }

    QueueStates queue;
    // Declared after the queue it uses, so it is built later and destroyed earlier. It also exists
    // before the constructor body signs in and adds the orders.
    std::unique_ptr<UploadReport> report = makeReport();
};

} // namespace

TEST_F(UploadReportTest, CountsFollowTheQueueStates)
{
    report->track("o1", "/s/a.jpg");
    report->track("o1", "/s/b.jpg");
    report->track("o1", "/s/c.jpg");
    report->track("o1", "/s/a.jpg"); // tracked once
    EXPECT_EQ(report->countsOf("o1"), (UploadCounts{3, 0, 3, 0}));
    queue.set("/s/a.jpg", UploadState::done);
    queue.set("/s/b.jpg", UploadState::done);
    queue.set("/s/c.jpg", UploadState::waiting);
    EXPECT_EQ(report->countsOf("o1"), (UploadCounts{3, 2, 1, 0}));
    queue.set("/s/c.jpg", UploadState::failed);
    EXPECT_EQ(report->countsOf("o1"), (UploadCounts{3, 2, 0, 1}));
    EXPECT_EQ(report->countsOf("unknown"), UploadCounts{});
}

TEST_F(UploadReportTest, ChangesAreCoalescedIntoOnePassThreeSecondsAfterTheFirst)
{
    report->track("o1", "/s/a.jpg");
    report->track("o1", "/s/b.jpg");
    // Ten steps of 100ms use up one second. Both states count as uploading, so only the timing is
    // under test here.
    for (int i = 0; i < 10; ++i) {
        queue.set("/s/a.jpg", i % 2 ? UploadState::uploading : UploadState::waiting);
        advance(100ms);
    }
    queue.set("/s/a.jpg", UploadState::done);
    // 1s + 1999ms puts the clock 2999ms after the first track, one millisecond short of the pass.
    // If every change restarted the wait, the report would not come at 3s.
    advance(3s - 1s - 1ms);
    EXPECT_EQ(reports(), 0);
    advance(1ms);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(lastReportOf("o1"), counts(2, 1, 1, 0));

    // A change that leaves the counts as they were is not sent again.
    queue.notify();
    advance(3s);
    EXPECT_EQ(reports(), 1);

    queue.set("/s/b.jpg", UploadState::failed);
    advance(3s);
    EXPECT_EQ(reports(), 2);
    EXPECT_EQ(lastReportOf("o1"), counts(2, 1, 0, 1));
}

TEST_F(UploadReportTest, ARefusedReportIsSentAgainFifteenSecondsLater)
{
    // Only the first request meets the scripted refusal; the second one is accepted.
    backend.script("POST", "/kiosk/orders/*/uploads", HttpReply::error(503, "Busy."));
    report->track("o1", "/s/a.jpg");
    advance(3s);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(lastReportOf("o1"), std::nullopt);
    advance(15s - 1ms);
    EXPECT_EQ(reports(), 1);
    advance(1ms);
    EXPECT_EQ(reports(), 2);
    EXPECT_EQ(lastReportOf("o1"), counts(1, 0, 1, 0));
}

TEST_F(UploadReportTest, SettledOrdersAreNotKeptAndTheOldestOfTwentyIsForgotten)
{
    QStringList ids;
    for (int i = 1; i <= 21; ++i) {
        // The backend picks the id here, so it is taken from the returned order.
        ids.append(backend.addOrder({}).id);
        const QString shot = QStringLiteral("/s/%1.jpg").arg(i);
        // Set before tracking, so the order has nothing left to upload by the time of its first
        // pass.
        queue.set(shot, UploadState::done);
        report->track(ids.back(), shot);
    }
    report->track("o2", "/s/waiting.jpg");
    advance(3s);
    // 21 finished orders and o2 make 22 reports, so the first order was still reported before it
    // was forgotten.
    EXPECT_EQ(reports(), 22);
    EXPECT_FALSE(report->orders().contains(ids.first()));
    EXPECT_EQ(report->countsOf(ids.first()), UploadCounts{});
    EXPECT_TRUE(report->isSettled(ids.last()));
    EXPECT_FALSE(report->isSettled("o2"));
    // Only the unfinished order is stored, as an object from order id to its list of paths.
    EXPECT_EQ(preferences.text(kKioskUploadsKey), R"({"o2":["/s/waiting.jpg"]})");

    // Settled orders are skipped by later passes, until a new shot comes for one.
    queue.notify();
    advance(3s);
    EXPECT_EQ(reports(), 22);
    report->track(ids.last(), "/s/late.jpg");
    EXPECT_FALSE(report->isSettled(ids.last()));
    advance(3s);
    // One more request: the late shot reopens its own order, while o2 has unchanged counts and
    // stays quiet.
    EXPECT_EQ(reports(), 23);
    EXPECT_EQ(lastReportOf(ids.last()), counts(2, 1, 1, 0));
}

TEST_F(UploadReportTest, AfterARestartUnfinishedOrdersAreReportedAgain)
{
    queue.set("/s/a.jpg", UploadState::done);
    report->track("o1", "/s/a.jpg");
    report->track("o2", "/s/b.jpg");
    advance(3s);
    EXPECT_EQ(reports(), 2);
    EXPECT_TRUE(report->isSettled("o1"));

    // The new report is built before the assignment destroys the old one, so for a moment both are
    // attached to the queue.
    report = makeReport();
    report->load();
    EXPECT_EQ(report->orders(), QStringList{"o2"});
    advance(3s);
    // o2 is sent again with the counts it already had, because what was last sent does not survive
    // the restart.
    EXPECT_EQ(reports(), 3);
    EXPECT_EQ(lastReportOf("o2"), counts(1, 0, 1, 0));
}

TEST_F(UploadReportTest, StoredOrdersAreReadUntilTheFirstBrokenEntry)
{
    // In the third case o2 holds a string where a list belongs, so reading stops there and the
    // well-formed o3 is lost too. In the fourth, one number in the list discards the whole of o1.
    struct Case {
        const char *stored;
        QStringList orders;
    } cases[] = {
        {"not json", {}},
        {"[]", {}},
        {R"({"o1": ["/s/a.jpg"], "o2": "/s/b.jpg", "o3": ["/s/c.jpg"]})", {"o1"}},
        {R"({"o1": ["/s/a.jpg", 3]})", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        preferences.setText(kKioskUploadsKey, c.stored);
        // A fresh report per case keeps orders of the previous case out of the result.
        report = makeReport();
        report->load();
        EXPECT_EQ(report->orders(), c.orders);
    }
}
