/*
 * Controls the customer screen: its switch, what it shows, and the address to open on the other
 * device. A click on the switch starts or stops the screen in a coroutine, which then calls
 * refresh to show the state really reached. refresh reads running, shows, url and problem from the
 * screen object, so the widgets only mirror it. The section does not listen for changes itself,
 * and its owner has to call refresh when the screen's state or the language changes.
 */
#include "booth/panel/screen_section.h"

#include "base/errors.h"
#include "booth/panel/panel_controls.h"
#include "booth/panel/panel_text.h"
#include "booth/screen/booth_screen.h"
#include "controller/app_controller.h"
#include "l10n/tr.h"
#include "ui/widgets/qr_view.h"
#include "ui/widgets/selectable_text.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr int kQrSize = 160;
constexpr int kSegmentPadding = 3;
constexpr int kSegmentTextSize = 12;

} // namespace

ScreenSection::ScreenSection(AppController &app, QWidget *parent) : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("booth-customer-screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    switch_ = new SwitchRow(this);
    switch_->setObjectName(QStringLiteral("booth-screen"));
    connect(switch_, &SwitchRow::clicked, this, &ScreenSection::switchScreen);
    column->addWidget(switch_);

    // The choice of what is shown stays visible while the screen is off, so it can be made before
    // starting.
    shows_ = new QWidget(this);
    shows_->setObjectName(QStringLiteral("booth-screen-shows"));
    auto *segments = new QHBoxLayout(shows_);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    // The buttons are appended in the order of kBoothScreenShows, and refresh() pairs them with it
    // by index, so both must keep the same order.
    for (BoothScreenShows shows : kBoothScreenShows) {
        QPushButton *button = panelButton(QStringLiteral("booth-screen-shows-") + boothScreenShowsName(shows),
                                          QStringLiteral("segment"), shows_);
        button->setCheckable(true);
        // Exclusive among the checkable buttons with the same parent: another auto-exclusive
        // button placed in shows_ would join this group.
        button->setAutoExclusive(true);
        // Three labels side by side in the 340 panel column: with the theme's segment padding
        // and text size the row is wider than the column (in Vietnamese by some 20 points), so
        // these keep a narrower padding and a slightly smaller text, and anything longer squeezes
        // the row instead of widening the panel.
        button->setStyleSheet(
            QStringLiteral("padding: 0 %1px; font-size: %2px;").arg(kSegmentPadding).arg(kSegmentTextSize));
        // An explicit minimum replaces the button's own minimum size hint in the layout; 0 would
        // count as not set and bring the hint back.
        button->setMinimumWidth(1);
        segments->addWidget(button);
        showsButtons_.append(button);
        // clicked is not emitted by setChecked, so refresh() can mark a button without calling
        // setShows again.
        connect(button, &QPushButton::clicked, this, [this, shows] { app_.boothScreen().setShows(shows); });
    }
    column->addWidget(shows_);

    address_ = new QWidget(this);
    auto *addressColumn = new QVBoxLayout(address_);
    addressColumn->setContentsMargins(0, 4, 0, 0);
    addressColumn->setSpacing(6);
    // The colours are fixed and not the theme's, so a dark theme does not change the contrast of
    // the code. The text is empty until refresh() has an address.
    qr_ = new QrView(QString(), kQrSize, Qt::black, Qt::white, 2, address_);
    qr_->setObjectName(QStringLiteral("booth-screen-qr"));
    addressColumn->addWidget(qr_, 0, Qt::AlignHCenter);
    url_ = new SelectableText(address_);
    url_->setObjectName(QStringLiteral("booth-screen-url"));
    url_->setTextAlignment(Qt::AlignHCenter);
    addressColumn->addWidget(url_);
    hint_ = panelLabel(QStringLiteral("booth-screen-hint"), int(PanelText::muted), address_);
    hint_->setAlignment(Qt::AlignHCenter);
    addressColumn->addWidget(hint_);
    copy_ = panelButton(QStringLiteral("booth-screen-copy"), QString(), address_);
    connect(copy_, &QPushButton::clicked, this, [this] {
        // The address is read at the click, so the copied text is the current one, and nothing
        // happens if it has gone in the meantime.
        if (const std::optional<QString> &url = app_.boothScreen().url()) {
            QGuiApplication::clipboard()->setText(*url);
            showToast(this, l10n::tr(QStringLiteral("Address copied")), app_.clock());
        }
    });
    addressColumn->addWidget(copy_);
    column->addWidget(address_);

    problem_ = panelLabel(QStringLiteral("booth-screen-problem"), int(PanelText::error), this);
    column->addWidget(problem_);
    refresh();
}

void ScreenSection::refresh()
{
    const BoothScreen &screen = app_.boothScreen();
    const bool running = screen.running();
    switch_->setCheckedQuietly(running);
    switch_->setTitle(l10n::tr(QStringLiteral("Show shots on a TV or iPad")));
    switch_->setSubtitle(running
                             ? l10n::tr(QStringLiteral("Open this address in a browser on the same Wi-Fi"))
                             : l10n::tr(QStringLiteral("The latest shot, full screen, and the QR code at the end")));
    for (qsizetype i = 0; i < showsButtons_.size(); ++i) {
        showsButtons_[i]->setText(boothScreenShowsLabel(kBoothScreenShows[i]));
        // Qt refuses to uncheck the checked button of an exclusive group. Going from the first to
        // the third, false on the first is ignored, and true on the third then releases it, so the
        // order of the loop does no harm.
        showsButtons_[i]->setChecked(kBoothScreenShows[i] == screen.shows());
    }
    // Both are needed: a running screen that has no address yet keeps the whole block hidden, with
    // its QR code, text and copy button.
    const bool hasAddress = running && screen.url().has_value();
    address_->setVisible(hasAddress);
    // url() may be empty otherwise, and must not be dereferenced then; the hidden widgets just
    // keep their former text.
    if (hasAddress) {
        qr_->setText(*screen.url());
        url_->setText(*screen.url());
    }
    hint_->setText(l10n::tr(QStringLiteral("Scan with the iPad or type it into the TV browser.")));
    copy_->setText(l10n::tr(QStringLiteral("Copy")));
    showOptional(*problem_, screen.problem().value_or(QString()));
}

void ScreenSection::switchScreen(bool on)
{
    // Everything the coroutine needs comes in as parameters, since starting or stopping may end
    // after this section is gone and captures of the temporary lambda would be lost.
    [](AppController &app, bool wanted, QPointer<ScreenSection> self) -> QCoro::Task<> {
        try {
            if (wanted)
                co_await app.boothScreen().start();
            else
                co_await app.boothScreen().stop();
        } catch (const std::exception &error) {
            if (self)
                showToast(self,
                          l10n::tr(QStringLiteral("Could not start the customer screen: {error}"),
                                   {{QStringLiteral("error"), errorText(error)}}),
                          app.clock());
        }
        // Runs after success and failure alike. If the user switches on and start() throws,
        // running() decides: while it is false, the switch goes back to off.
        if (self)
            self->refresh();
    }(app_, on, this);
}

} // namespace lumivare::ui
