// The history panel on the real library with the manual clock: the first rows of a photo with
// and without saved edits, redo rows after a tap and their removal, the cap of 100 entries, the
// translated titles and the time of day.
#include "adjust_rig.h"

#include "engine/model/crop_ratio.h"
#include "l10n/language.h"
#include "support/untranslated_texts.h"

#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace lumivare::testing {
namespace {

using Kind = ui::HistoryRow::Kind;

// The tests change the photo through the library and read the result back from the panel's rows. A
// row's number is its index in the history, with 0 for the original, so the numbers move when the
// oldest step is dropped.
class HistoryPanelTest : public AdjustRig {
protected:
    ui::HistoryRow *row(int entry) const { return shown<ui::HistoryRow>(QStringLiteral("history-row-%1").arg(entry)); }

    // The rows top to bottom as "entry:title:kind".
    QStringList rows() const
    {
        QStringList all;
        auto *panel = find<ui::HistoryPanel>(QStringLiteral("history-panel"));
        QList<ui::HistoryRow *> found = panel->findChildren<ui::HistoryRow *>();
        // Rows hidden within the panel are left out, so the list holds what a person would see.
        found.removeIf([&](ui::HistoryRow *r) { return !r->isVisibleTo(panel); });
        // findChildren does not promise the order on screen, so the rows are sorted by their
        // place. This holds as long as they share one parent, since y() is relative to it.
        std::sort(found.begin(), found.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        for (ui::HistoryRow *r : found) {
            const char *kind = r->kind() == Kind::current ? "current" : (r->kind() == Kind::redo ? "redo" : "past");
            // "history-row-" is 12 characters long, so "history-row-3" leaves "3".
            all.append(r->objectName().mid(12) + QLatin1Char(':') + r->text() + QLatin1Char(':') + QLatin1String(kind));
        }
        return all;
    }

    // Edits far enough apart that each is its own step.
    void edits(int count)
    {
        // The exposure tells the steps apart: step i sets i × 0.1, so edits(3) ends at 0.3. The
        // clock moves before each edit, which also parts the first one from whatever came before.
        for (int i = 1; i <= count; ++i) {
            clock_.advance(2s);
            edit(photo_->adjustments.copyWith({.exposure = i * 0.1}));
        }
    }
};

TEST_F(HistoryPanelTest, APhotoWithoutEditsShowsOnlyTheOriginalWithoutATime)
{
    showHistory();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("0:Original:current")});
    EXPECT_TRUE(row(0)->time().isEmpty());
}

TEST_F(HistoryPanelTest, SavedEditsShowAsLastSavedAboveTheOriginalAndAFirstEditKeepsThem)
{
    // As the photo's sidecar gave them, before its history was first needed.
    const Adjustments saved{.exposure = 0.7, .contrast = 0.2};
    // Written straight to the photo and not through the library, so no step is recorded. It has to
    // happen before showHistory(), or the history would already have begun without these edits.
    photo_->adjustments = saved;
    showHistory();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:Last saved:current"), QStringLiteral("0:Original:past")}));
    // The texts match exactly because the manual clock has not moved since the panel opened. Eight
    // characters are hours, minutes and seconds with their colons.
    EXPECT_EQ(row(1)->time(), ui::HistoryPanel::timeText(clock_.now()));
    EXPECT_EQ(row(1)->time().size(), 8);

    clock_.advance(2s);
    edit(saved.copyWith({.exposure = -0.5}));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2:Adjust:current"), QStringLiteral("1:Last saved:past"),
                                   QStringLiteral("0:Original:past")}));
    // Undo goes back to the saved edits, not to the original, and leaves the undone step in the
    // list as a redo row.
    controller_->library().undo(*photo_);
    drainEvents();
    EXPECT_EQ(photo_->adjustments, saved);
    EXPECT_EQ(row(1)->kind(), Kind::current);
    EXPECT_EQ(row(2)->kind(), Kind::redo);
}

TEST_F(HistoryPanelTest, ATapOnAnOlderRowLeavesRedoRowsThatTheNextEditRemoves)
{
    showHistory();
    edits(3);
    ASSERT_EQ(rows().size(), 4);
    click(QStringLiteral("history-row-1"));
    EXPECT_DOUBLE_EQ(photo_->adjustments.exposure, 0.1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("3:Adjust:redo"), QStringLiteral("2:Adjust:redo"),
                                   QStringLiteral("1:Adjust:current"), QStringLiteral("0:Original:past")}));

    // A second tap on the row that is now current changes nothing: the redo rows stay and the
    // count is still 4.
    click(QStringLiteral("history-row-1"));
    EXPECT_DOUBLE_EQ(photo_->adjustments.exposure, 0.1);
    EXPECT_EQ(rows().size(), 4);

    clock_.advance(2s);
    // The edit starts from entry 1, so the old entries 2 and 3 go and the crop takes number 2.
    edit(photo_->adjustments.copyWith({.crop = CropRatio::r1x1}), QStringLiteral("Crop"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2:Crop:current"), QStringLiteral("1:Adjust:past"),
                                   QStringLiteral("0:Original:past")}));
    click(QStringLiteral("history-row-0"));
    EXPECT_EQ(photo_->adjustments, Adjustments{});
}

TEST_F(HistoryPanelTest, PastAHundredEntriesTheOldestStepAfterTheOriginalGoes)
{
    showHistory();
    // The original and 100 edits make 101 entries, one above the cap. The edit with exposure 0.1
    // goes, so index 1 now holds 0.2 and the newest entry is number 99.
    edits(100);
    EXPECT_EQ(history().size(), 100);
    EXPECT_DOUBLE_EQ(history()[1].adjustments.exposure, 0.2);
    const QStringList shown = rows();
    ASSERT_EQ(shown.size(), 100);
    EXPECT_EQ(shown.first(), QStringLiteral("99:Adjust:current"));
    EXPECT_EQ(shown.last(), QStringLiteral("0:Original:past"));
}

TEST_F(HistoryPanelTest, TitlesAreTranslatedPieceByPieceAndTimesAreOfTheLocalDay)
{
    EXPECT_EQ(ui::HistoryPanel::timeText(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 3), Qt::LocalTime)),
              QStringLiteral("09:05:03"));
    // The same moment given in UTC has to print as local time, whatever zone the machine is in.
    EXPECT_EQ(ui::HistoryPanel::timeText(QDateTime(QDate(2026, 3, 4), QTime(23, 0, 0), Qt::LocalTime).toUTC()),
              QStringLiteral("23:00:00"));

    // The language is shared by the whole process, so it is set back to English below. The loop
    // uses EXPECT, so a wrong title does not leave the test before that.
    l10n::Language::instance().set(l10n::AppLanguage::vi);
    struct Case {
        QString label;
        QString title;
    };
    // Known pieces on both sides of the colon are translated one by one. A label already in
    // Vietnamese, or one with an unknown name after the colon, comes back whole and unchanged.
    const Case cases[] = {
        {QStringLiteral("Adjust"), QStringLiteral("Điều chỉnh")},
        {QStringLiteral("Auto frame: Green"), QStringLiteral("Tự căn khung: Xanh lục")},
        {QStringLiteral("Cắt ảnh"), QStringLiteral("Cắt ảnh")},
        {QStringLiteral("Look: Not a name we know"), QStringLiteral("Look: Not a name we know")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::HistoryPanel::titleOf(c.label), c.title) << c.label.toStdString();
    l10n::Language::instance().set(l10n::AppLanguage::en);

    // Two edits first, so that the check also sees rows other than the original.
    edits(2);
    const QStringList left = untranslatedTexts(
        [this] { return std::make_unique<ui::HistoryPanel>(*controller_, photo_); }, {}, QSize(340, 600));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace lumivare::testing
