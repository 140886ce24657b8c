#pragma once
// The state of the ID-photo tool: category, size, background, angle and copies, the preview
// rendered 150 ms after the last change, and saving. Lives on the UI thread; the renders run
// through IdPhotoJobs.

#include "base/clock.h"
#include "editing/id_photo_choices.h"
#include "editing/id_photo_jobs.h"
#include "library/photo.h"
#include "vision/tools/id_photo_spec.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace lumivare {

// Named changes for IdPhotoController::update; fields not given keep their value.
struct IdPhotoUpdate {
    std::optional<IdTab> tab{};
    std::optional<IdCategory> category{};
    std::optional<IdPhotoSpec> spec{};
    std::optional<quint32> background{};
    std::optional<double> angle{};
    std::optional<int> copies{};
    std::optional<bool> showAll{};
};

// The last preview render: running while a render is on its way; the image of the last render
// that succeeded, or the message of the last that failed (untranslated).
struct IdPreview {
    bool running = false;
    std::optional<QByteArray> image;
    std::optional<QString> error;
};

class IdPhotoController : public QObject {
    Q_OBJECT

public:
    static constexpr Milliseconds kPreviewDelay{150};

    IdPhotoController(IdPhotoJobs jobs, Clock &clock, QObject *parent = nullptr);
    ~IdPhotoController() override;

    IdTab tab() const { return tab_; }
    IdCategory category() const { return category_; }
    const IdPhotoSpec &spec() const { return spec_; }
    quint32 background() const { return background_; }
    double angle() const { return angle_; }
    int copies() const { return copies_; }
    bool showAll() const { return showAll_; }
    // How many copies of the chosen size fit the print sheet.
    int capacity() const { return spec_.sheetCapacity(); }
    // None until the first preview starts.
    const std::optional<IdPreview> &preview() const { return preview_; }
    const std::optional<QString> &savedPath() const { return savedPath_; }
    // Why the last save failed (untranslated); none once a save starts or anything changes.
    const std::optional<QString> &saveError() const { return saveError_; }
    // Whether save writes a sheet: on the print tab with more than one copy.
    bool savesSheet() const;

    // Applies the changes: a new category selects its first size and shows the short list; a
    // size given with it wins; copies are kept within 1..capacity. Clears savedPath; notifies.
    void update(const IdPhotoUpdate &changes);

    // Starts a new preview 150 ms after the last change of the photo (path, source revision,
    // edits) or of the size, background, angle or copies (counted on the print tab only).
    void refresh(const PhotoPtr &photo);

    // Asks where to save and writes the ID photo, or the sheet when savesSheet(), there. True
    // when written (savedPath is then the chosen path); false when cancelled or failed (saveError
    // then says why). Starting clears both, so an earlier "saved" never stands for this one.
    QCoro::Task<bool> save(PhotoPtr photo);

    // The suggested file name for the photo: "{name}_{size name}[_sheet].jpg".
    QString suggestedName(const Photo &photo) const;

    // Cancels a pending preview and releases the listeners. A render already running completes
    // and its file is still removed.
    void dispose();

signals:
    void changed();

private:
    int countForRender() const;
    void startPreview(PhotoPtr photo);
    QCoro::Task<> runPreview(PhotoPtr photo);
    QString previewPath() const;

    IdPhotoJobs jobs_;
    Clock &clock_;
    IdTab tab_ = IdTab::size;
    IdCategory category_ = IdCategory::passport;
    IdPhotoSpec spec_;
    quint32 background_;
    double angle_ = 0;
    int copies_;
    bool showAll_ = false;
    std::optional<IdPreview> preview_;
    std::optional<QString> savedPath_;
    std::optional<QString> saveError_;
    QString lastKey_;
    quint64 generation_ = 0;
    std::unique_ptr<Timer> timer_;
    std::unique_ptr<Timer> spentTimer_; // kept so that no timer is destroyed inside its own callback
};

} // namespace lumivare
