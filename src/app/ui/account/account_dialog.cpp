/*
 * Shows the account panel as a modal over a screen and waits until it closes. showAccountDialog()
 * first starts a refresh of the account, then opens the dialog without waiting for the answer. The
 * dialog creates its widgets once without texts; retranslate() fills them in, at the end of
 * construction and again on each language change.
 */
#include "ui/account/account_dialog.h"

#include "cloud/account/kiosk_account.h"
#include "cloud/cloud_log.h"
#include "controller/app_controller.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/account/account_views.h"
#include "ui/account/kiosk_account_panel.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/modal_overlay.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace lumivare::ui {

namespace {

constexpr int kMaxWidth = 560;
constexpr int kMaxHeight = 100000; // as high as the panel needs, within the window

class AccountDialog : public ModalOverlay {
public:
    explicit AccountDialog(AppController &controller) : ModalOverlay(QSize(kMaxWidth, kMaxHeight))
    {
        setObjectName(QStringLiteral("account-dialog"));
        title_ = new QLabel(card());
        title_->setObjectName(QStringLiteral("account-dialog-title"));
        column()->addWidget(title_);
        column()->addWidget(new KioskAccountPanel(controller, card()));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        close_ = new QPushButton(card());
        close_->setObjectName(QStringLiteral("account-dialog-close"));
        close_->setProperty("variant", QStringLiteral("text"));
        close_->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(close_);
        column()->addLayout(buttons);
        connect(close_, &QPushButton::clicked, this, &ModalOverlay::dismiss);
        // `this` as the context object ends the connection with the dialog, so a later language
        // change cannot call into a destroyed one.
        connect(&l10n::Language::instance(), &l10n::Language::changed, this, [this] { retranslate(); });
        retranslate();
    }

private:
    void retranslate()
    {
        title_->setText(l10n::tr(QStringLiteral("Studio account")));
        close_->setText(l10n::tr(QStringLiteral("Close")));
        // The texts above are set even when no theme is found; the title then keeps its current
        // font.
        if (const StudioThemeData *theme = StudioTheme::find(this))
            applyTextStyle(*title_, theme->text.titleLarge);
    }

    QLabel *title_;
    QPushButton *close_;
};

} // namespace

QCoro::Task<> showAccountDialog(QWidget *screen, AppController &controller)
{
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle,
    // and this one logs standard exceptions itself.
    refreshAccountInBackground(&controller.account());
    auto showing = showModal(screen, new AccountDialog(controller));
    co_await showing;
}

} // namespace lumivare::ui
