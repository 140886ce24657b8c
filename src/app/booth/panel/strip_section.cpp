/*
 * Lets staff choose the layout, caption and frame of a photo strip, then composes it and offers it
 * for printing. The layout and frame live in the shared boothPanelChoices(), so refresh() reads
 * them from there, while the caption stays in its field and making_ marks a strip in progress.
 * Choosing a frame and making a strip are coroutines: they start at once, may wait for a file, and
 * check through a QPointer that the section still exists before touching it again. A finished
 * strip goes to showStrip(), which opens a dialog.
 */
#include "booth/panel/strip_section.h"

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
#include "l10n/tr.h"
#include "library/library.h"
#include "print/print_service.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/toast.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivare::ui {

namespace {

constexpr char32_t kMakeGlyph = 0xE8AD; // print
const QSize kStripShown(360, 480);

QString frameError(const std::exception &error)
{
    return l10n::tr(QStringLiteral("Could not load the frame: {error}"), {{QStringLiteral("error"), errorText(error)}});
}

} // namespace

// Builds the controls and leaves their texts to the final refresh(), which needs them all to
// exist.
StripSection::StripSection(AppController &app, QWidget *parent) : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("booth-strip"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    layout_ = new QComboBox(this);
    layout_->setObjectName(QStringLiteral("booth-strip-layout"));
    // Items are added in the order of kStripLayouts, and refresh() and chooseLayout() use an
    // item's index to look up that list. The layout's number is stored as item data so that
    // refresh() can find the chosen one.
    for (StripLayout layout : kStripLayouts)
        layout_->addItem(QString(), int(layout));
    // activated is sent for a choice by the user, not for setCurrentIndex(). With
    // currentIndexChanged, the call in refresh() would lead back into chooseLayout(), which itself
    // refreshes.
    connect(layout_, &QComboBox::activated, this, &StripSection::chooseLayout);
    column->addWidget(layout_);

    caption_ = new QLineEdit(this);
    caption_->setObjectName(QStringLiteral("booth-caption"));
    caption_->setClearButtonEnabled(true);
    column->addWidget(caption_);

    frameTitle_ = panelLabel(QStringLiteral("booth-strip-frame-title"), int(PanelText::body), this);
    column->addWidget(frameTitle_);
    // The three callbacks give a style's preview, take a chosen style (or none, for no frame) and
    // start the PNG picker. The tasks they start are not awaited here.
    frames_ =
        new FrameChooser([](const BoothFrameStyle &style) { return style.previewAsset(); },
                         [this](const std::optional<BoothFrameStyle> &style) { chooseFrame(style, std::nullopt); },
                         [this] { pickFrame(); }, this);
    frames_->setObjectName(QStringLiteral("booth-strip-frames"));
    column->addWidget(frames_);

    info_ = panelLabel(QStringLiteral("booth-strip-info"), int(PanelText::muted), this);
    column->addWidget(info_);

    make_ = new BusyButton(app_.clock(), this);
    make_->setObjectName(QStringLiteral("booth-make-strip"));
    make_->setProperty("variant", QStringLiteral("filled"));
    make_->setMinimumHeight(40);
    make_->setGlyph(kMakeGlyph);
    connect(make_, &QPushButton::clicked, this, [this] { makeStrip(); });
    column->addWidget(make_);
    refresh();
}

// Rewrites the texts in the present language and sets the controls from the shared choices, the
// ticked photos and the print setting.
void StripSection::refresh()
{
    const BoothPanelChoices &choices = boothPanelChoices();
    for (int i = 0; i < layout_->count(); ++i)
        layout_->setItemText(i, label(kStripLayouts[size_t(i)]));
    layout_->setCurrentIndex(layout_->findData(int(choices.layout)));
    caption_->setPlaceholderText(l10n::tr(QStringLiteral("Caption under the photos (optional)")));
    frameTitle_->setText(l10n::tr(QStringLiteral("Strip frame")));
    frames_->retranslate();
    // A built-in style also has a path, to its image file. That path is held back here so the
    // chooser does not take it for a PNG the user picked.
    frames_->setState(choices.stripStyle, choices.stripStyle ? std::nullopt : choices.stripFramePath);

    const qsizetype ticked = app_.library().checked().size();
    const StripMetrics &cells = metrics(choices.layout);
    // Without ticks the number is the layout's cell count: 3 rows of 2 columns read "Uses the
    // latest 6 shots".
    info_->setText(ticked > 0 ? l10n::tr(QStringLiteral("Uses the {n} ticked photos"), {{QStringLiteral("n"), ticked}})
                              : l10n::tr(QStringLiteral("Uses the latest {n} shots (tick photos to choose)"),
                                         {{QStringLiteral("n"), cells.rows * cells.cols}}));
    make_->setText(buttonText(app_.printing().autoPrint() ? l10n::tr(QStringLiteral("Make strip & print"))
                                                          : l10n::tr(QStringLiteral("Make strip"))));
    make_->setBusy(making_);
}

// Expects photos newest first. With P5 to P1 and 3 cells, no ticks give P5, P4, P3, turned round
// to P3, P4, P5. Ticking P5, P4, P2 and P1 gives P1, P2, P4. The order of checked does not matter,
// and a ticked path that is not among the photos is skipped.
QList<PhotoPtr> StripSection::stripPhotos(const QList<PhotoPtr> &photos, const QStringList &checked, int cells)
{
    QList<PhotoPtr> chosen;
    if (!checked.isEmpty()) {
        for (const PhotoPtr &photo : photos)
            if (checked.contains(photo->path))
                chosen.append(photo);
    } else {
        chosen = photos.mid(0, cells);
    }
    // Turning the list round has to come before the cut: the other way about, too many ticked
    // photos would lose the earliest instead of the latest. Without ticks the list already fits
    // and the cut changes nothing.
    std::reverse(chosen.begin(), chosen.end());
    return chosen.mid(0, cells);
}

void StripSection::chooseLayout(int index)
{
    BoothPanelChoices &choices = boothPanelChoices();
    // The new layout is stored before chooseFrame() runs, because that reads the layout from the
    // shared choices. The index is kept within the list, so -1 would pick the first layout.
    choices.layout = kStripLayouts[size_t(qBound(0, index, int(kStripLayouts.size()) - 1))];
    // A style has an image per layout; a picked PNG stays as it is.
    if (choices.stripStyle)
        chooseFrame(choices.stripStyle, std::nullopt);
    // Shows the new layout without waiting for the frame's file; chooseFrame() refreshes again
    // when that is ready.
    refresh();
}

// A style takes precedence and has its image file made for the present layout; without one the
// picked path is used, and with neither the strip has no frame. The parameters are taken by value
// so that they outlast the caller during the wait.
QCoro::Task<> StripSection::chooseFrame(std::optional<BoothFrameStyle> style, std::optional<QString> picked)
{
    const QPointer<StripSection> self(this);
    AppController &app = app_;
    const StripLayout layout = boothPanelChoices().layout;
    try {
        std::optional<QString> path = picked;
        if (style) {
            // The library is a local of the coroutine and so lives in its frame until the awaited
            // call is done.
            const FrameLibrary library;
            auto materialising = library.stripFramePath(*style, layout);
            path = co_await materialising;
        }
        if (!self)
            co_return;
        // The choices change after the file is ready, and style and path change together. If
        // making the file fails, the earlier frame stays chosen.
        BoothPanelChoices &choices = boothPanelChoices();
        choices.stripStyle = style;
        choices.stripFramePath = path;
        // The preference holds a style's id. A picked PNG or no frame removes it, so an older
        // style is not left behind there.
        if (style)
            app.preferences().setText(kStripStyleKey, style->id);
        else
            app.preferences().remove(kStripStyleKey);
        refresh();
    } catch (const std::exception &error) {
        if (self)
            showToast(self, frameError(error), app.clock());
    }
}

QCoro::Task<> StripSection::pickFrame()
{
    const QPointer<StripSection> self(this);
    auto picking = pickPng(window());
    const std::optional<QString> file = co_await picking;
    // Closing the picker without a file leaves the present frame as it is.
    if (self && file)
        co_await chooseFrame(std::nullopt, file);
}

// Runs one strip at a time: a second call while making_ is set returns at once. The check for
// missing photos comes before the flag is set, so that early return has nothing to reset.
QCoro::Task<> StripSection::makeStrip()
{
    if (making_)
        co_return;
    const QPointer<StripSection> self(this);
    AppController &app = app_;
    // A copy, not a reference: the user can pick another layout or frame during the waits below,
    // and this strip must keep to the choices it began with.
    const BoothPanelChoices choices = boothPanelChoices();
    const StripMetrics &cells = metrics(choices.layout);
    const QList<PhotoPtr> photos =
        stripPhotos(app.library().photos(), app.library().checked(), cells.rows * cells.cols);
    if (photos.isEmpty()) {
        showToast(this, l10n::tr(QStringLiteral("No photos in this folder yet")), app.clock());
        co_return;
    }
    // Set before refresh(), which passes it on to the button as its busy state.
    making_ = true;
    refresh();
    const QString caption = caption_->text().trimmed();
    try {
        std::optional<QString> frame = choices.stripFramePath;
        // The style's file is asked for again rather than taken from stripFramePath: after a
        // change of layout chooseFrame() may still be waiting, and the stored path then belongs to
        // the previous layout.
        if (choices.stripStyle) {
            const FrameLibrary library;
            auto materialising = library.stripFramePath(*choices.stripStyle, choices.layout);
            frame = co_await materialising;
        }
        // fromRgba() keeps the alpha of the style's colour, which the plain QColor constructor
        // would drop. A picked PNG or no frame gets white.
        const QColor background =
            choices.stripStyle ? QColor::fromRgba(choices.stripStyle->background) : QColor(Qt::white);
        auto composing = app.composeStripFor(photos, choices.layout, background,
                                             caption.isEmpty() ? std::nullopt : std::optional<QString>(caption), frame);
        const QString path = co_await composing;
        if (self)
            self->showStrip(path);
    } catch (const std::exception &error) {
        if (self)
            showToast(self,
                      l10n::tr(QStringLiteral("Could not make the strip: {error}"),
                               {{QStringLiteral("error"), errorText(error)}}),
                      app.clock());
    }
    // Placed after the try block so that success and failure both free the button; otherwise one
    // error would block further strips.
    if (self) {
        making_ = false;
        refresh();
    }
}

// Opens the dialog straight away and loads the picture afterwards. Nothing keeps a pointer to the
// dialog, so it deletes itself on closing.
void StripSection::showStrip(const QString &path)
{
    auto *dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("strip-ready"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(l10n::tr(QStringLiteral("Strip ready")));
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);
    auto *title = panelLabel(QStringLiteral("strip-ready-title"), int(PanelText::strong), dialog);
    title->setText(l10n::tr(QStringLiteral("Strip ready")));
    column->addWidget(title);
    auto *picture = new QLabel(dialog);
    picture->setObjectName(QStringLiteral("strip-ready-image"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(120, 120);
    column->addWidget(picture, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *close = panelButton(QStringLiteral("strip-ready-close"), QStringLiteral("text"), dialog);
    close->setText(l10n::tr(QStringLiteral("Close")));
    QPushButton *print = panelButton(QStringLiteral("strip-ready-print"), QStringLiteral("filled"), dialog);
    print->setText(l10n::tr(QStringLiteral("Print")));
    buttons->addWidget(close);
    buttons->addWidget(print);
    column->addLayout(buttons);
    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    // The dialog closes before printing starts, so a print error appears as a toast over the
    // section. The path is passed as a parameter and thus copied into the coroutine, which may run
    // on after the dialog and this handler are gone.
    connect(print, &QPushButton::clicked, this, [this, dialog, path] {
        dialog->accept();
        [](AppController &app, QString stripPath, QPointer<StripSection> self) -> QCoro::Task<> {
            try {
                co_await app.printing().printImage(stripPath);
            } catch (const std::exception &error) {
                if (self)
                    showToast(self,
                              l10n::tr(QStringLiteral("Could not print: {error}"),
                                       {{QStringLiteral("error"), errorText(error)}}),
                              app.clock());
            }
        }(app_, path, this);
    });
    // The dialog can be closed while the image loads, so the label is held by a QPointer. An image
    // that comes back null leaves the label blank, and printing still works from the path.
    [](QString stripPath, QPointer<QLabel> shown) -> QCoro::Task<> {
        auto loading = loadFitted(stripPath, kStripShown);
        const QImage image = co_await loading;
        if (shown && !image.isNull())
            shown->setPixmap(QPixmap::fromImage(image));
    }(path, picture);
    dialog->open();
}

} // namespace lumivare::ui
