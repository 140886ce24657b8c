/*
 * Holds the choices of the ID-photo tool, renders a delayed preview of them and saves the final
 * file. Changed choices arrive through update, which only announces them; refresh then compares
 * them with the last request and starts a timer, whose end runs the render on its own. Rendering
 * and file dialogs come in as jobs. Coroutines here can outlive the controller, so they hold a
 * guarded pointer and test it after each wait.
 */
#include "editing/id_photo_controller.h"

#include "base/errors.h"
#include "base/paths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace lumivare {

namespace {

Q_LOGGING_CATEGORY(lcIdPhoto, "lumivare.id_photo")

constexpr IdCategory kInitialCategory = IdCategory::passport;

// Carries either the bytes or an error text back from the pool thread.
struct PreviewFile {
    std::optional<QByteArray> bytes;
    QString error;
};

// Reads the rendered preview and removes the file; runs on a pool thread.
PreviewFile takePreviewFile(const QString &path)
{
    PreviewFile result;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        result.bytes = file.readAll();
        file.close();
    } else {
        result.error = QStringLiteral("Could not read the ID photo preview");
    }
    // Removed even when it could not be read, so previews do not pile up in the cache.
    QFile::remove(path);
    return result;
}

} // namespace

// The number of copies starts at a full sheet. It is computed from spec_, which therefore has to
// be declared before copies_ in the class.
IdPhotoController::IdPhotoController(IdPhotoJobs jobs, Clock &clock, QObject *parent)
    : QObject(parent), jobs_(std::move(jobs)), clock_(clock), spec_(firstIdPhotoSpec(kInitialCategory)),
      background_(kIdBackgrounds.front().argb), copies_(spec_.sheetCapacity())
{
}

IdPhotoController::~IdPhotoController() = default;

bool IdPhotoController::savesSheet() const
{
    return tab_ == IdTab::print && copies_ > 1;
}

int IdPhotoController::countForRender() const
{
    return tab_ == IdTab::print ? copies_ : 1;
}

// The order matters: a new category first resets the spec to its own first one, then a spec given
// in the same update replaces that. Copies are clamped last, against the resulting capacity: with
// room for 8, a request for 12 gives 8 and 0 gives 1.
void IdPhotoController::update(const IdPhotoUpdate &changes)
{
    if (changes.tab)
        tab_ = *changes.tab;
    if (changes.category && *changes.category != category_) {
        category_ = *changes.category;
        spec_ = firstIdPhotoSpec(category_);
        showAll_ = false;
    }
    if (changes.spec)
        spec_ = *changes.spec;
    if (changes.background)
        background_ = *changes.background;
    if (changes.angle)
        angle_ = *changes.angle;
    copies_ = std::clamp(changes.copies.value_or(copies_), 1, capacity());
    if (changes.showAll)
        showAll_ = *changes.showAll;
    // The outcome of an earlier save no longer matches the choices on screen.
    savedPath_.reset();
    saveError_.reset();
    emit changed();
}

void IdPhotoController::refresh(const PhotoPtr &photo)
{
    if (!photo)
        return;
    // Lists what affects the picture. Seventeen digits tell any two different angles apart, and
    // countForRender makes a changed copy count matter only on the print tab.
    const QString key = QStringList{photo->path,
                                    QString::number(photo->revision),
                                    QString::number(photo->adjustments.hashCode()),
                                    spec_.name,
                                    QString::number(background_),
                                    QString::number(angle_, 'g', 17),
                                    QString::number(countForRender())}
                            .join(QLatin1Char('|'));
    if (key == lastKey_)
        return;
    // Recorded before the render, so a preview that failed is not tried again until one of the
    // inputs changes.
    lastKey_ = key;
    if (timer_)
        timer_->stop();
    // The old timer is kept one round longer: its callback emits changed(), and a listener may
    // call refresh from there, which would otherwise destroy the timer while it is running.
    spentTimer_ = std::move(timer_);
    timer_ = clock_.singleShot(kPreviewDelay, [this, photo] { startPreview(photo); });
}

void IdPhotoController::startPreview(PhotoPtr photo)
{
    runPreview(std::move(photo)); // runs on by itself; its result lands in preview_
}

QString IdPhotoController::previewPath() const
{
    const qint64 micros = clock_.now().toMSecsSinceEpoch() * 1000;
    return paths::privateCache(QStringLiteral("id-photo")) + QStringLiteral("/zelkstudio_id_") +
           QString::number(micros) + QStringLiteral(".jpg");
}

QCoro::Task<> IdPhotoController::runPreview(PhotoPtr photo)
{
    QPointer<IdPhotoController> self(this);
    // A later run raises the member beyond this number, which marks this run as outdated.
    const quint64 generation = ++generation_;
    const QString path = previewPath();
    if (!preview_)
        preview_.emplace();
    preview_->running = true;
    emit changed();
    // A listener of changed() may have destroyed the controller.
    if (!self)
        co_return;

    PreviewFile outcome;
    try {
        auto render = jobs_.render(photo, spec_, background_, path, countForRender(), angle_);
        const QString written = co_await render;
        QFuture<PreviewFile> reading = QtConcurrent::run(takePreviewFile, written);
        outcome = co_await reading;
    } catch (const std::exception &error) {
        outcome.error = errorText(error);
        QFile::remove(path); // whatever a failed render left behind
    }
    // self is tested first because generation_ is a member. An outdated run also leaves running
    // set, as the newer one is still at work.
    if (!self || generation != generation_)
        co_return; // a newer preview owns the state
    preview_->running = false;
    if (outcome.bytes) {
        preview_->image = std::move(outcome.bytes);
        preview_->error.reset();
    } else {
        // The previous image stays visible while a render runs and goes only when that render
        // fails.
        preview_->image.reset();
        preview_->error = outcome.error;
    }
    emit changed();
}

// Each run of other characters becomes one underscore: IMG_7.jpg with a spec named "2 x 2 in"
// gives "IMG_7_2_x_2_in.jpg", or "IMG_7_2_x_2_in_sheet.jpg" for a sheet.
QString IdPhotoController::suggestedName(const Photo &photo) const
{
    static const QRegularExpression outside(QStringLiteral("[^A-Za-z0-9]+"));
    QString specPart = spec_.name;
    specPart.replace(outside, QStringLiteral("_"));
    return QFileInfo(photo.fileName()).completeBaseName() + QLatin1Char('_') + specPart +
           (savesSheet() ? QStringLiteral("_sheet") : QString()) + QStringLiteral(".jpg");
}

QCoro::Task<bool> IdPhotoController::save(PhotoPtr photo)
{
    if (!photo)
        co_return false;
    QPointer<IdPhotoController> self(this);
    // The choices are copied before the dialog opens, so the file matches the suggested name even
    // if they change while it is open.
    const bool sheet = savesSheet();
    const IdPhotoSpec spec = spec_;
    const quint32 background = background_;
    const double angle = angle_;
    const int count = sheet ? copies_ : 1;
    auto render = jobs_.render; // the jobs stay usable should the controller go meanwhile

    auto picking = jobs_.pickSaveLocation(suggestedName(*photo), {FileTypeGroup{QStringLiteral("JPEG"), {"jpg"}}});
    const std::optional<QString> chosen = co_await picking;
    if (!chosen || !self)
        co_return false; // a cancelled dialog leaves the footer as it was
    if (savedPath_ || saveError_) {
        savedPath_.reset();
        saveError_.reset();
        emit changed();
    }
    try {
        auto writing = render(photo, spec, background, *chosen, count, angle);
        co_await writing;
    } catch (const std::exception &error) {
        qCWarning(lcIdPhoto).noquote() << "could not save" << *chosen << ":" << errorText(error);
        if (self) {
            saveError_ = errorText(error);
            emit changed();
        }
        co_return false;
    }
    // The file was written all the same, so the save counts as done.
    if (!self)
        co_return true;
    savedPath_ = *chosen;
    emit changed();
    co_return true;
}

void IdPhotoController::dispose()
{
    if (timer_)
        timer_->stop();
    // Cuts every receiver off from this object's signals, so a preview still rendering ends
    // without notifying them.
    disconnect(this, nullptr, nullptr, nullptr);
}

} // namespace lumivare
