/*
 * Lets the user choose the overlay laid over photos and shows its preview, switch and tiles. A
 * tile or a picked PNG goes through chooseFrame, which hands the file to the export service,
 * records the style in the shared choices and preferences, and then calls refresh. refresh reads
 * everything back from the service and those choices, so the widgets hold no truth of their own.
 * The section doesn't subscribe to changes itself: its owner has to call refresh when the service,
 * language or theme changes.
 */
#include "booth/panel/photo_frame_section.h"

#include "base/errors.h"
#include "base/preferences.h"
#include "booth/core/frame_library.h"
#include "booth/panel/frame_chooser.h"
#include "booth/panel/panel_choices.h"
#include "booth/panel/panel_controls.h"
#include "booth/panel/panel_images.h"
#include "booth/panel/panel_text.h"
#include "booth/panel/png_picker.h"
#include "controller/app_controller.h"
#include "export/export_service.h"
#include "l10n/tr.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/toast.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace lumivare::ui {

PhotoFrameSection::PhotoFrameSection(AppController &app, QWidget *parent) : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("booth-photo-frame"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    explanation_ = panelLabel(QStringLiteral("booth-frame-explanation"), int(PanelText::muted), this);
    column->addWidget(explanation_);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("booth-frame-preview"));
    preview_->setFixedHeight(kPreviewHeight);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->hide();
    column->addWidget(preview_);

    switch_ = new SwitchRow(this);
    switch_->setObjectName(QStringLiteral("booth-frame"));
    connect(switch_, &SwitchRow::clicked, this, [this](bool on) { app_.exports().updateFrame(on); });
    column->addWidget(switch_);

    frames_ =
        new FrameChooser([](const BoothFrameStyle &style) { return style.photoPreviewAsset(); },
                         [this](const std::optional<BoothFrameStyle> &style) { chooseFrame(style, std::nullopt); },
                         [this] { pickFrame(); }, this);
    frames_->setObjectName(QStringLiteral("booth-photo-frames"));
    column->addWidget(frames_);
    refresh();
}

void PhotoFrameSection::refresh()
{
    const ExportService &exports = app_.exports();
    const std::optional<QString> &file = exports.framePath();
    explanation_->setText(l10n::tr(
        QStringLiteral("A PNG with a transparent middle (logo, border) laid over every saved and uploaded photo.")));
    switch_->setTitle(l10n::tr(QStringLiteral("Add the frame")));
    // With no frame file the switch shows off and is disabled, even if the service's frameOn is
    // set.
    switch_->setCheckedQuietly(exports.frameOn() && file.has_value());
    switch_->setEnabled(file.has_value());
    const std::optional<BoothFrameStyle> &style = boothPanelChoices().photoStyle;
    frames_->retranslate();
    // The file decides first: without one both values are empty and "None" is lit, even if a style
    // is still remembered. With a file, a remembered style lights its own tile; otherwise the file
    // counts as the user's PNG.
    frames_->setState(file ? style : std::nullopt, file && !style ? file : std::nullopt);
    loadPreview(file.value_or(QString()));
}

void PhotoFrameSection::loadPreview(const QString &path)
{
    const QFileInfo info(path);
    // The change time notices a file rewritten under the same path; -1 stands for no path or a
    // missing file.
    const qint64 time = !path.isEmpty() && info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
    if (path == shownPath_ && time == shownTime_)
        return;
    // Recorded before the decode starts, because a decode still running for another path compares
    // itself with this and drops its result.
    shownPath_ = path;
    shownTime_ = time;
    if (time < 0) {
        preview_->clear();
        preview_->hide();
        return;
    }
    // The path and pointer are parameters, not captures: parameters live in the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension.
    [](QString framePath, QPointer<PhotoFrameSection> self) -> QCoro::Task<> {
        auto loading = loadFitted(framePath, QSize(0, kPreviewHeight));
        const QImage image = co_await loading;
        // A later frame wins over an earlier decode that ends after it.
        if (!self || self->shownPath_ != framePath)
            co_return;
        self->preview_->setPixmap(QPixmap::fromImage(image));
        self->preview_->setVisible(!image.isNull());
    }(path, this);
}

// The arguments are taken by value because the caller's references may be gone once the coroutine
// suspends. A style comes first, then a picked file; with neither, the frame is cleared.
QCoro::Task<> PhotoFrameSection::chooseFrame(std::optional<BoothFrameStyle> style, std::optional<QString> picked)
{
    const QPointer<PhotoFrameSection> self(this);
    // After an await this section may be destroyed, so the controller is reached through a local
    // reference and not through app_.
    AppController &app = app_;
    try {
        if (style) {
            const FrameLibrary library;
            auto materialising = library.photoFramePath(*style);
            const QString overlay = co_await materialising;
            co_await app.exports().importFrame(overlay);
        } else if (picked) {
            co_await app.exports().importFrame(*picked);
        } else {
            co_await app.exports().clearFrame();
        }
        if (!self)
            co_return;
        // Reached only when the service call did not throw, so a failed import keeps the former
        // style and its stored id.
        boothPanelChoices().photoStyle = style;
        if (style)
            app.preferences().setText(kPhotoStyleKey, style->id);
        else
            app.preferences().remove(kPhotoStyleKey);
        // The highlight depends on photoStyle, which has just changed after the import, so a
        // refresh made during the import would have shown the old tile.
        refresh();
    } catch (const std::exception &error) {
        if (self)
            showToast(self, errorText(error), app.clock());
    }
}

QCoro::Task<> PhotoFrameSection::pickFrame()
{
    const QPointer<PhotoFrameSection> self(this);
    auto picking = pickPng(window());
    const std::optional<QString> file = co_await picking;
    // A cancelled pick must stop here: chooseFrame with neither a style nor a file would clear the
    // current frame.
    if (self && file)
        co_await chooseFrame(std::nullopt, file);
}

} // namespace lumivare::ui
