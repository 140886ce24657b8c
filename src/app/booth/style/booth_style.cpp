/*
 * Keeps two copies of the customer's style: the setters change the one on screen through edit(),
 * and close() either makes it the applied style or restores it from there. styleShots() writes the
 * applied style into the photos, and makeEdited() starts one coroutine per photo that exports it
 * and queues the file for upload. Such a run can outlive this object, so after its waits it uses
 * the object only while life_ still exists.
 */
#include "booth/style/booth_style.h"

#include "base/errors.h"
#include "base/off_thread.h"
#include "booth/core/booth_uploader.h"
#include "booth/style/strength_suggestion.h"
#include "engine/model/edited_key.h"
#include "l10n/tr.h"
#include "library/library.h"

#include <QFileInfo>

#include <algorithm>

namespace lumivare {

BoothStyle::BoothStyle(BoothStyleHost &host) : host_(host) {}

BoothStyle::~BoothStyle() = default;

void BoothStyle::touch()
{
    if (host_.styleHostKind() == BoothStyleHostKind::kiosk)
        host_.touchActivity();
}

void BoothStyle::notify()
{
    if (!host_.disposed())
        host_.notifyStyleChanged();
}

void BoothStyle::setStyles(const KioskStyle &style)
{
    style_ = style;
    appliedStyle_ = style;
    notify();
}

void BoothStyle::openStyle(PhotoPtr photo)
{
    touch();
    if (!host_.shooting() || host_.shutterBusy())
        return;
    if (host_.shutterCounting())
        host_.cancelShutter();
    // Each opening starts from the applied style, so nothing is carried over from an editor that
    // was left without being closed.
    style_ = appliedStyle_;
    styleDragging_ = false;
    if (!photo) {
        const QList<PhotoPtr> shots = host_.sessionShots();
        photo = !shots.isEmpty() ? shots.last() : host_.sampleShot();
    }
    stylePhoto_ = photo;
    // suggestFor() reads stylePhoto_, so the photo has to be set first. Only the suggestion
    // changes here; the style keeps its own strength.
    suggestedStrength_ = suggestFor(style_.lookId);
    styleOpen_ = true;
    notify();
}

void BoothStyle::edit(const KioskStyle &next, bool preview)
{
    // A preview counts as an edit too, and discarding the style later does not clear the flag.
    styleEdited_ = true;
    style_ = next;
    styleDragging_ = preview;
    notify();
}

void BoothStyle::chooseLook(const QString &lookId)
{
    touch();
    // A newly chosen look starts at its suggested strength, replacing the strength set for the
    // look before.
    suggestedStrength_ = suggestFor(lookId);
    edit(style_.copyWith({.lookId = lookId, .strength = suggestedStrength_}), false);
}

void BoothStyle::editStrength(double strength, bool preview)
{
    touch();
    edit(style_.copyWith({.strength = std::clamp(strength, 0.0, 1.0)}), preview);
}

void BoothStyle::editTone(std::optional<double> exposure, std::optional<double> contrast, bool preview)
{
    touch();
    // A value that is not given keeps the current one. With contrast at 0.2, an exposure of 1.4
    // and no contrast store 1.0 and 0.2.
    edit(style_.copyWith({.exposure = std::clamp(exposure.value_or(style_.exposure), -1.0, 1.0),
                          .contrast = std::clamp(contrast.value_or(style_.contrast), -0.5, 0.5)}),
         preview);
}

void BoothStyle::editBeauty(const QString &id, double amount, bool preview)
{
    touch();
    QMap<QString, double> beauty = style_.beauty;
    beauty.insert(id, std::clamp(amount, 0.0, 1.0));
    edit(style_.copyWith({.beauty = beauty}), preview);
}

void BoothStyle::close(bool keep)
{
    touch();
    if (!styleOpen_)
        return;
    if (keep)
        appliedStyle_ = style_;
    else
        style_ = appliedStyle_;
    styleDragging_ = false;
    styleOpen_ = false;
    // Called once the editor's state is settled, so a host that reads it back here sees a closed
    // editor and the new applied style.
    if (keep)
        host_.styleCommitted(appliedStyle_);
    notify();
}

void BoothStyle::applyStyle()
{
    close(true);
}

void BoothStyle::closeStyle()
{
    close(false);
}

std::optional<Preset> BoothStyle::lookOf(const QString &lookId) const
{
    if (lookId.isEmpty())
        return std::nullopt;
    return host_.presetById(lookId);
}

namespace {

Adjustments styledWith(const Photo &photo, const KioskStyle &style, const std::optional<Preset> &look)
{
    // Only the photo's geometry is taken over, not its earlier tone edits, so styling a shot again
    // does not add up: a scaled look exposure of 0.2 and a style exposure of 0.3 give 0.5 each
    // time.
    const Adjustments base = photo.adjustments.geometryOnly();
    Adjustments result = base;
    double exposure = 0;
    double contrast = 0;
    if (look) {
        // This replaces the framing as well; the photo's own comes back below only for a look
        // without a crop ratio of its own.
        result = look->adjustments().scaled(style.strength);
        // A look that keeps the photo's own proportions keeps its framing too.
        if (look->adjustments().crop == CropRatio::original)
            result = result.copyWith({.crop = base.crop,
                                      .frame = base.frame,
                                      .rotation = base.rotation,
                                      .flipHorizontal = base.flipHorizontal,
                                      .flipVertical = base.flipVertical});
        exposure = result.exposure;
        contrast = result.contrast;
    }
    result = result.copyWith({.exposure = exposure + style.exposure, .contrast = contrast + style.contrast});
    for (const KioskBeauty &control : KioskBeauty::all())
        result = control.write(result, style.beautyOf(control.id));
    return result;
}

} // namespace

Adjustments BoothStyle::styled(const Photo &photo, const std::optional<KioskStyle> &style) const
{
    const KioskStyle &chosen = style ? *style : style_;
    return styledWith(photo, chosen, lookOf(chosen.lookId));
}

void BoothStyle::styleShots(const QList<PhotoPtr> &photos)
{
    const KioskStyle style = appliedStyle_;
    const std::optional<Preset> look = lookOf(style.lookId);
    Library &library = host_.library();
    for (const PhotoPtr &photo : photos) {
        if (!photo)
            continue;
        // Also called without a look when the photo still carries one, so that the earlier look
        // does not stay behind.
        if (look || photo->lookId)
            library.applyLook(*photo, look, style.strength);
        // Worked out after applyLook() and compared as JSON text, so a photo that already has
        // exactly these edits gets no further history step.
        const Adjustments edits = styledWith(*photo, style, look);
        if (photo->adjustments.toJsonText() == edits.toJsonText())
            continue;
        library.setAdjustments(*photo, edits, l10n::tr(QStringLiteral("Beauty")));
    }
}

QCoro::Task<> BoothStyle::exportShots(QList<PhotoPtr> photos)
{
    auto exporting = host_.exportPhotos(std::move(photos));
    co_await exporting;
}

void BoothStyle::makeEdited(const PhotoPtr &photo)
{
    // The path identifies the run; a second request during it is dropped, not queued.
    if (!photo || runs_.contains(photo->path))
        return;
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // Registered before the run starts, because a run that finishes without suspending removes its
    // entry itself; inserted afterwards, the entry would stay and block the photo for good.
    runs_.insert(photo->path, done->future());
    runEdited(this, life_, photo, done); // runs on by itself; its frame ends with the run
}

// Static, with its arguments taken by value, so the coroutine's frame holds its own photo and
// promise. The life pointer is weak and expires with the object instead of prolonging it.
QCoro::Task<> BoothStyle::runEdited(BoothStyle *self, std::weak_ptr<int> life, PhotoPtr photo,
                                    std::shared_ptr<QPromise<void>> done)
{
    std::optional<QString> failure;
    try {
        auto exporting = self->exportShots({photo});
        co_await exporting;
        const std::optional<QString> edited = photo->exportedPath;
        // The worker gets a copy of the path and never touches the photo, which belongs to the UI
        // thread.
        auto checking = runOffThread([edited]() { return edited && QFileInfo(*edited).isFile(); });
        const bool present = co_await checking;
        if (present && !life.expired())
            self->host_.uploader().enqueueEdited(*edited, editedKey(photo->path, photo->adjustments.toJsonText()),
                                                 photo->path);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!life.expired()) {
        if (failure)
            self->host_.note(self->failureLine(*photo, *failure));
        // Removed before notify(), so that styling() already answers false when the host
        // refreshes.
        self->runs_.remove(photo->path);
        self->notify();
    }
    // Reached after a caught error and after the object's end as well, so that whoever waits on
    // stylingRuns() is released. The future carries no failure; that went to the log.
    done->finish();
}

QString BoothStyle::failureLine(const Photo &photo, const QString &error) const
{
    if (host_.styleHostKind() == BoothStyleHostKind::event)
        return QStringLiteral("Event: could not save the edited copy of ") + photo.fileName() + QStringLiteral(": ") +
               error;
    const std::optional<QString> code = host_.bookingCode();
    // With booking code AB12 the line reads "Kiosk: could not save the edited copy of a.jpg
    // (AB12): disk full"; without one the brackets are left out.
    return QStringLiteral("Kiosk: could not save the edited copy of ") + photo.fileName() +
           (code ? QStringLiteral(" (") + *code + u')' : QString()) + QStringLiteral(": ") + error;
}

QualityIssues BoothStyle::issuesOf(const Photo &photo) const
{
    QualityIssues found;
    if (!photo.issues)
        return found;
    // Findings count only while their kind is being checked, so switching a check off also takes
    // it out of the strength suggestion.
    const QualityIssues checked = host_.qualityChecks();
    for (const QualityIssue issue : *photo.issues)
        if (checked.contains(issue))
            found.insert(issue);
    return found;
}

double BoothStyle::suggestFor(const QString &lookId) const
{
    const std::optional<Preset> look = lookOf(lookId);
    // With no look, or an id that no preset has, there is nothing to weaken, hence full strength.
    if (!look)
        return 1;
    return suggestStrength(look->adjustments(), stylePhoto_ ? issuesOf(*stylePhoto_) : QualityIssues{});
}

} // namespace lumivare
