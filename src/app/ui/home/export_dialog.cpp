/*
 * Stacks a dialog header, a one-pixel line and the export panel in a modal card. The header and
 * the panel are built elsewhere; the code here sizes the card, passes the folder chooser on and
 * colours the line from the theme. showExportDialog() opens it and completes with the modal.
 */
#include "ui/home/export_dialog.h"

#include "ui/home/dialog_header.h"
#include "ui/theme/studio_theme.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kExportGlyph = 0xE6B8;

} // namespace

// card() can be used in the initialisers because the base class is constructed before the members.
ExportDialog::ExportDialog(AppController &app, ExportPanel::ChooseFolder chooseFolder, QWidget *parent)
    : ModalOverlay(QSize(kWidth, kHeight), parent),
      header_(new DialogHeader(
          kExportGlyph, QStringLiteral("Export"), [this] { dismiss(); }, card())),
      divider_(new QWidget(card())), panel_(new ExportPanel(app, std::move(chooseFolder), card()))
{
    setObjectName(QStringLiteral("export-dialog"));
    column()->setContentsMargins(0, 0, 0, 0);
    column()->setSpacing(0);
    divider_->setObjectName(QStringLiteral("export-dialog-divider"));
    divider_->setAttribute(Qt::WA_StyledBackground);
    divider_->setFixedHeight(1);
    column()->addWidget(header_);
    column()->addWidget(divider_);
    column()->addWidget(panel_, 1);
    restyle();
}

// The width is ignored, so the card does not change height with its content.
int ExportDialog::cardHeightFor(int) const
{
    return kHeight;
}

void ExportDialog::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    const QString line = QStringLiteral("background: %1;").arg(theme->colors.line.name());
    // An unchanged sheet is not set again, which spares Qt from styling the line anew on each
    // event.
    if (divider_->styleSheet() != line)
        divider_->setStyleSheet(line);
    restyling_ = false;
}

void ExportDialog::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    // showExportDialog() builds the dialog without a parent, so the constructor's restyle() may
    // find no theme; the parent change gives it another try.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

namespace home_page {

QCoro::Task<> showExportDialog(QWidget *screen, AppController &app, ExportPanel::ChooseFolder chooseFolder)
{
    co_await showModal(screen, new ExportDialog(app, std::move(chooseFolder)), QStringLiteral("export"));
}

} // namespace home_page

} // namespace lumivare::ui
