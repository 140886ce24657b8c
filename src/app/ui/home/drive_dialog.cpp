/*
 * Shows a fixed notice under a dialog header, in a scroll area that takes the remaining height.
 * The text is set by retranslate(), at construction and on each language event; the header looks
 * after its own title. showDriveDialog() creates the dialog and waits for the modal to end.
 */
#include "ui/home/drive_dialog.h"

#include "l10n/tr.h"
#include "ui/home/dialog_header.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kCloudGlyph = 0xE2BD; // cloud

} // namespace

// The label starts without a parent; the body's layout adopts it, and the scroll area in turn owns
// the body.
DriveDialog::DriveDialog(QWidget *parent) : ModalOverlay(QSize(kWidth, kHeight), parent), text_(new QLabel)
{
    setObjectName(QStringLiteral("drive-dialog"));
    column()->setContentsMargins(0, 0, 0, 0);
    column()->setSpacing(0);
    column()->addWidget(new DialogHeader(
        kCloudGlyph, QStringLiteral("Google Drive"), [this] { dismiss(); }, card()));
    auto *scroll = new QScrollArea(card());
    scroll->setObjectName(QStringLiteral("drive-dialog-scroll"));
    // The body follows the viewport's width, so the text wraps to it; the stretch below the label
    // keeps a short text at the top.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("drive-dialog-body"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 12, 20, 20);
    text_->setObjectName(QStringLiteral("drive-dialog-text"));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text_);
    layout->addStretch(1);
    scroll->setWidget(body);
    column()->addWidget(scroll, 1);
    retranslate();
}

void DriveDialog::retranslate()
{
    text_->setText(l10n::tr(QStringLiteral("This build has no Google sign-in for desktop. Build it with the desktop "
                                           "OAuth client (see README › Google Drive on desktop).")));
}

void DriveDialog::changeEvent(QEvent *event)
{
    ModalOverlay::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// The dialog is created without a parent and handed to showModal; this coroutine stays suspended
// until that finishes.
QCoro::Task<> showDriveDialog(QWidget *screen)
{
    co_await showModal(screen, new DriveDialog, QStringLiteral("drive-settings"));
}

} // namespace lumivare::ui
