/*
 * Shows the print settings and prints the selected photo. The controls write straight to the print
 * service, and refresh copies the service's state, the translated texts and the tinted icons back
 * into the widgets. Nothing here listens to the service, so the owner must call refresh after a
 * change of settings, jobs, language or theme. Choosing a printer and printing run as coroutines
 * that may outlive the section; they check a QPointer before showing an error on it.
 */
#include "booth/panel/printing_section.h"

#include "base/errors.h"
#include "booth/panel/panel_controls.h"
#include "booth/panel/panel_text.h"
#include "controller/app_controller.h"
#include "export/export_service.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "print/print_service.h"
#include "print/print_size.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/toast.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kFewerGlyph = 0xE15B; // remove
constexpr char32_t kMoreGlyph = 0xE145;  // add
constexpr char32_t kPrintGlyph = 0xE8AD; // print

// The button gets no icon here, since the icon's colours come from the theme; refresh() sets it.
QToolButton *copiesButton(const QString &key, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(key);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(18, 18));
    return button;
}

// Wraps the error in a translated sentence; choosing a printer and printing a photo both report
// through it.
QString printError(const std::exception &error)
{
    return l10n::tr(QStringLiteral("Could not print: {error}"), {{QStringLiteral("error"), errorText(error)}});
}

} // namespace

PrintingSection::PrintingSection(AppController &app, QWidget *parent) : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("booth-printing"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *paperRow = new QHBoxLayout;
    paperTitle_ = panelLabel(QStringLiteral("booth-print-size-title"), int(PanelText::body), this);
    // panelLabel turns word wrap on; it is switched off again so the title stays on one line
    // beside the combo box.
    paperTitle_->setWordWrap(false);
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("booth-print-size"));
    // Items start without text and carry the size as an int. refresh() fills in the labels, so a
    // change of language replaces texts without rebuilding the list.
    for (PrintSize size : kPrintSizes)
        size_->addItem(QString(), int(size));
    // activated comes only from the user's choice, unlike currentIndexChanged, so setCurrentIndex
    // in refresh() does not write the size back to the service.
    connect(size_, &QComboBox::activated, this,
            [this](int index) { app_.printing().update({.size = PrintSize(size_->itemData(index).toInt())}); });
    paperRow->addWidget(paperTitle_);
    paperRow->addWidget(size_, 1);
    column->addLayout(paperRow);

    auto *copiesRow = new QHBoxLayout;
    fewer_ = copiesButton(QStringLiteral("booth-copies-fewer"), this);
    copies_ = panelLabel(QStringLiteral("booth-copies"), int(PanelText::strong), this);
    copies_->setWordWrap(false);
    copies_->setAlignment(Qt::AlignCenter);
    copies_->setMinimumWidth(40);
    more_ = copiesButton(QStringLiteral("booth-copies-more"), this);
    // The count is read from the service at the click, not from the label. The lower end is kept
    // by refresh(), which disables this button below 2: at 2 a click asks for 1, and the next
    // refresh turns the button off.
    connect(fewer_, &QToolButton::clicked, this,
            [this] { app_.printing().update({.copies = app_.printing().copies() - 1}); });
    connect(more_, &QToolButton::clicked, this,
            [this] { app_.printing().update({.copies = app_.printing().copies() + 1}); });
    copiesRow->addWidget(fewer_);
    copiesRow->addWidget(copies_);
    copiesRow->addWidget(more_);
    copiesRow->addStretch(1);
    column->addLayout(copiesRow);

    auto *printerRow = new QHBoxLayout;
    printer_ = panelLabel(QStringLiteral("booth-printer"), int(PanelText::body), this);
    choose_ = panelButton(QStringLiteral("booth-choose-printer"), QStringLiteral("text"), this);
    connect(choose_, &QPushButton::clicked, this, [this] {
        // The controller and the guarded pointer go in as parameters, which the coroutine's frame
        // keeps; captures of this temporary lambda would not survive the first suspension.
        [](AppController &controller, QPointer<PrintingSection> self) -> QCoro::Task<> {
            try {
                co_await controller.printing().choosePrinter();
            } catch (const std::exception &error) {
                if (self)
                    showToast(self, printError(error), controller.clock());
            }
        }(app_, this);
    });
    printerRow->addWidget(printer_, 1);
    printerRow->addWidget(choose_);
    column->addLayout(printerRow);

    autoPrint_ = new SwitchRow(this);
    autoPrint_->setObjectName(QStringLiteral("booth-auto-print"));
    connect(autoPrint_, &SwitchRow::clicked, this, [this](bool on) { app_.printing().update({.autoPrint = on}); });
    column->addWidget(autoPrint_);

    print_ = panelButton(QStringLiteral("booth-print-selected"), QString(), this);
    print_->setIconSize(QSize(18, 18));
    // The task is dropped and runs on by itself, so printSelected has to catch its own errors.
    connect(print_, &QPushButton::clicked, this, [this] { printSelected(); });
    column->addWidget(print_);

    error_ = panelLabel(QStringLiteral("booth-print-error"), int(PanelText::error), this);
    column->addWidget(error_);
    refresh();
}

void PrintingSection::refresh()
{
    const PrintService &printing = app_.printing();
    paperTitle_->setText(l10n::tr(QStringLiteral("Paper")));
    for (int i = 0; i < size_->count(); ++i)
        size_->setItemText(i, label(PrintSize(size_->itemData(i).toInt())));
    // The lookup uses the int stored with each item, so the order of the list doesn't matter. A
    // size that is not in the list gives -1, which leaves the box without a selection.
    size_->setCurrentIndex(size_->findData(int(printing.size())));

    fewer_->setToolTip(l10n::tr(QStringLiteral("Fewer copies")));
    more_->setToolTip(l10n::tr(QStringLiteral("More copies")));
    fewer_->setEnabled(printing.copies() >= 2);
    copies_->setText(l10n::tr(QStringLiteral("{n}×"), {{QStringLiteral("n"), printing.copies()}}));

    printer_->setText(printing.printerName().value_or(l10n::tr(QStringLiteral("No printer chosen: asks every time"))));
    choose_->setText(printing.printerName() ? l10n::tr(QStringLiteral("Change"))
                                            : l10n::tr(QStringLiteral("Choose printer")));
    autoPrint_->setTitle(l10n::tr(QStringLiteral("Print each strip automatically")));
    autoPrint_->setCheckedQuietly(printing.autoPrint());
    print_->setText(l10n::tr(QStringLiteral("Print the selected photo")));
    // Printing stays disabled while the service has a job running, and comes back with the first
    // refresh after the count drops to 0.
    print_->setEnabled(printing.activeJobs() == 0);
    showOptional(*error_, printing.lastError().value_or(QString()));

    // The icons are painted in theme colours, so they are made anew on each refresh. Without a
    // theme they stay as they were, while the texts above are still updated.
    if (const StudioThemeData *theme = StudioTheme::find(this)) {
        QColor disabled = theme->colors.textMuted;
        // The disabled icon is the muted text colour at 45% opacity.
        disabled.setAlphaF(0.45f);
        fewer_->setIcon(Glyph::icon(kFewerGlyph, 18, theme->colors.text, disabled));
        more_->setIcon(Glyph::icon(kMoreGlyph, 18, theme->colors.text, disabled));
        print_->setIcon(Glyph::icon(kPrintGlyph, 18, theme->colors.text, disabled));
    }
}

// Exports the selected photo first, because the print service is given the path of a file, then
// prints that file. Errors from either step end in the same toast.
QCoro::Task<> PrintingSection::printSelected()
{
    const QPointer<PrintingSection> self(this);
    AppController &app = app_;
    // Taken once, before any await: selecting another photo during the export does not change what
    // is printed.
    const PhotoPtr photo = app.library().selected();
    if (!photo) {
        // Nothing has been awaited yet, so using this directly is still valid here.
        showToast(this, l10n::tr(QStringLiteral("Select a photo first")), app.clock());
        co_return;
    }
    try {
        // A named local stays in the coroutine's frame until the export is done.
        const QList<PhotoPtr> photos{photo};
        auto exporting = app.exports().exportPhotos(photos, app.library());
        co_await exporting;
        // An export that ends without a path for this photo prints nothing and shows no message.
        if (photo->exportedPath)
            co_await app.printing().printImage(*photo->exportedPath);
    } catch (const std::exception &error) {
        if (self)
            showToast(self, printError(error), app.clock());
    }
}

} // namespace lumivare::ui
