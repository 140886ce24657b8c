/*
 * Shows the progress and result of a photo's analysis, running it once per photo version however
 * many banners display it. follow() looks up the version's Entry in a process-wide table, joins
 * its watchers, and starts the analysis only if it had to create the entry. The coroutine fills in
 * the entry and calls finish(), which makes the banners still on that entry redraw through
 * showEntry(). Successful entries stay in the table, while failed ones are removed so that a later
 * banner can try again. The table and the entries have no locking and belong to the UI thread.
 */
#include "ui/panels/analysis_banner.h"

#include "base/errors.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "ui/panels/face_picker.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kErrorGlyph = 0xE000;
constexpr char32_t kWarningGlyph = 0xE002;
constexpr char32_t kFaceGlyph = 0xE87C;
constexpr char32_t kRunningGlyph = 0xE88B; // hourglass
constexpr double kPeopleShareForPerson = 0.05;

} // namespace

// One analysis of one photo version, shared by the banners that show it.
struct AnalysisBanner::Entry {
    State state = State::running;
    AnalysisSummary summary{};
    QString error{};
    // QPointer turns null when a banner is destroyed, so an entry may outlive its watchers.
    QList<QPointer<AnalysisBanner>> watchers{};

    void finish()
    {
        // Iterates over a copy, so changes to watchers during the redraws cannot disturb the loop.
        // A banner that has moved on to another version is still listed here, and the entry_ check
        // skips it.
        const auto waiting = watchers;
        for (const QPointer<AnalysisBanner> &banner : waiting) {
            if (banner && banner->entry_.get() == this)
                banner->showEntry();
        }
    }
};

namespace {

// Lives for the whole process; UI thread only.
QHash<QString, std::shared_ptr<AnalysisBanner::Entry>> &sharedResults()
{
    static QHash<QString, std::shared_ptr<AnalysisBanner::Entry>> results;
    return results;
}

} // namespace

// The bordered line: the state's icon and its text.
class AnalysisBanner::Line : public QWidget {
public:
    explicit Line(QWidget *parent) : QWidget(parent), text_(new QLabel(this))
    {
        setObjectName(QStringLiteral("analysis-banner-line"));
        auto *row = new QHBoxLayout(this);
        // The left margin of 36 leaves room for the icon, which is painted from x = 10 to 28.
        row->setContentsMargins(36, 8, 10, 8);
        text_->setObjectName(QStringLiteral("analysis-banner-text"));
        text_->setWordWrap(true);
        row->addWidget(text_, 1);
    }

    // Takes a pointer to a colour member instead of a colour, so the paint event reads it from the
    // theme in force at that time.
    void set(char32_t glyph, QColor StudioColors::*colour, const QString &text)
    {
        glyph_ = glyph;
        colour_ = colour;
        text_->setText(text);
        update();
    }
    QString text() const { return text_->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const StudioThemeData *theme = StudioTheme::find(this);
        if (!theme)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme->colors.line, 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the one-pixel pen on the edge pixels, so the border is not
        // cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        if (glyph_ && colour_)
            Glyph::paint(painter, QRectF(10, height() / 2.0 - 9, 18, 18), glyph_, theme->colors.*colour_);
    }

private:
    QLabel *text_;
    char32_t glyph_ = 0;
    QColor StudioColors::*colour_ = nullptr;
};

AnalysisBanner::AnalysisBanner(AppController &app, PhotoPtr photo, Analyze analyze, QWidget *parent)
    : QWidget(parent), app_(app), photo_(std::move(photo)), analyze_(std::move(analyze)), line_(new Line(this))
{
    setObjectName(QStringLiteral("analysis-banner"));
    // An empty analyze selects the controller's own analysis. This must be settled before
    // follow(), which may start a run at once.
    if (!analyze_)
        analyze_ = [&app](PhotoPtr target) { return app.analyze(std::move(target)); };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(line_);
    connect(&app_.library(), &Library::changed, this, &AnalysisBanner::follow);
    follow();
}

AnalysisBanner::~AnalysisBanner() = default;

QString AnalysisBanner::cacheKey(const Photo &photo)
{
    // Revision 3 of "a.jpg" gives "a.jpg#3", so a new revision leads to a new analysis.
    return photo.path + QLatin1Char('#') + QString::number(photo.revision);
}

AnalysisBanner::State AnalysisBanner::state() const
{
    return entry_ ? entry_->state : State::running;
}

QString AnalysisBanner::text() const
{
    return line_->text();
}

// Runs on construction and on each library change. It returns early while the key is unchanged, so
// only a new photo version switches entries.
void AnalysisBanner::follow()
{
    const QString key = cacheKey(*photo_);
    if (entry_ && key == key_) {
        // The same photo version: its analysis stands (a failure too, so no retry loop).
        if (picker_)
            picker_->refresh();
        return;
    }
    key_ = key;
    auto &results = sharedResults();
    entry_ = results.value(key);
    const bool fresh = !entry_;
    if (fresh) {
        entry_ = std::make_shared<Entry>();
        results.insert(key, entry_);
    }
    // Drops banners destroyed since the last join, so the list does not collect dead pointers.
    entry_->watchers.removeAll(nullptr);
    entry_->watchers.append(this);
    // Shows the running state, or a result that is already there, before any run begins. A run
    // that finishes without suspending then replaces it through finish().
    showEntry();
    if (!fresh)
        return;
    // The lambda captures nothing because it is a temporary that dies at the end of this
    // statement, while its parameters are kept in the coroutine frame. The frame owns the entry
    // and never uses the banner directly, so the banner may be deleted during the run. A QCoro
    // task starts at once and goes on after the returned Task is dropped.
    [](std::shared_ptr<Entry> entry, QString entryKey, Analyze run, PhotoPtr target) -> QCoro::Task<> {
        try {
            // Made before the co_await: no temporary inside a co_await expression.
            QCoro::Task<AnalysisSummary> analysing = run(std::move(target));
            entry->summary = co_await std::move(analysing);
            entry->state = State::done;
        } catch (const std::exception &error) {
            entry->error = errorText(error);
            entry->state = State::failed;
        } catch (...) {
            entry->error = errorText(std::current_exception(), QStringLiteral("Unknown error"));
            entry->state = State::failed;
        }
        if (entry->state == State::failed) {
            // Kept only for the banners already showing it: the next banner analyses again.
            auto &shared = sharedResults();
            // Removes the key only if it still maps to this very entry, not to a newer one.
            if (shared.value(entryKey) == entry)
                shared.remove(entryKey);
        }
        // Comes after the state and the table are final, since the banners read the state as they
        // redraw.
        entry->finish();
    }(entry_, key, analyze_, photo_);
}

// Rebuilds the banner from its entry. The old picker belongs to an earlier result, so it is
// deleted first, and the pointer is cleared because follow() tests it.
void AnalysisBanner::showEntry()
{
    delete picker_;
    picker_ = nullptr;
    switch (entry_->state) {
    case State::running:
        line_->set(kRunningGlyph, &StudioColors::textMuted, l10n::tr(QStringLiteral("Analyzing photo…")));
        return;
    case State::failed:
        line_->set(kErrorGlyph, &StudioColors::danger,
                   l10n::tr(QStringLiteral("AI unavailable: {error}"), {{QStringLiteral("error"), entry_->error}}));
        return;
    case State::done:
        break;
    }
    const AnalysisSummary &summary = entry_->summary;
    const int faces = summary.faceCount;
    // The face count decides first, and the person share matters only without a face: a share of
    // 0.2 reports a missing face, while exactly 0.05 still counts as no person.
    if (faces == 1)
        line_->set(kFaceGlyph, &StudioColors::ok, l10n::tr(QStringLiteral("1 face found")));
    else if (faces >= 2)
        line_->set(kFaceGlyph, &StudioColors::ok,
                   l10n::tr(QStringLiteral("{n} faces found"), {{QStringLiteral("n"), faces}}));
    else if (summary.personShare > kPeopleShareForPerson)
        line_->set(kWarningGlyph, &StudioColors::warn,
                   l10n::tr(QStringLiteral("No face found: face tools have no effect")));
    else
        line_->set(kWarningGlyph, &StudioColors::warn, l10n::tr(QStringLiteral("No person found in this photo")));
    // Depends on the list of faces, not on faceCount, because the picker is built from the summary
    // and needs at least two to choose between.
    if (summary.faces.size() >= 2) {
        picker_ = new FacePicker(
            photo_, summary,
            [this](const Adjustments &adjustments, const QString &label) {
                app_.library().setAdjustments(*photo_, adjustments, label);
            },
            this);
        // The cast holds because the constructor installed a QVBoxLayout on this widget.
        static_cast<QVBoxLayout *>(layout())->addWidget(picker_);
    }
}

} // namespace lumivare::ui
