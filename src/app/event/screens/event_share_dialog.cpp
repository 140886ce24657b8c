/*
 * Shows the event's share link as a QR code in a modal card whose white square holds three stacked
 * pages: the code, a spinner and a failure note. showEventShare() finds the route stack, starts
 * loading the link when there is none yet, and then waits until the modal is closed. The dialog
 * does not wait for the load itself: it listens to the controller's changed signal, and refresh()
 * picks the page from the controller's current state. The side of the square is worked out once,
 * at construction, from the window height passed in.
 */
#include "event/screens/event_share_dialog.h"

#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "event/event_log.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/busy_spinner.h"
#include "ui/widgets/qr_view.h"
#include "ui/widgets/route_stack.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivare {

namespace {

constexpr int kSpinner = 48;
constexpr int kQuietZone = 2;

// The white ground of the code, whatever the theme.
class WhiteSquare : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
};

// The height of the real window: through the scaled canvas's view when the view is shown on one.
int windowHeightOf(const QWidget &view)
{
    // For a widget embedded in a scene, window() stops at the embedded root, whose height is in
    // scene units and not that of the window on screen. Without a proxy, a scene or a view, that
    // root's own height is used.
    const QWidget *top = view.window();
    if (const QGraphicsProxyWidget *proxy = top->graphicsProxyWidget())
        if (proxy->scene() && !proxy->scene()->views().isEmpty())
            return proxy->scene()->views().first()->window()->height();
    return top->height();
}

} // namespace

int EventShareDialog::squareFor(int windowHeight)
{
    // A window 900 high gives min(360, 580) = 360, one 600 high gives 280, and one 300 high would
    // give -20, which is raised to 0 because a widget's side cannot be negative.
    return std::max(0, std::min(kSquare, windowHeight - kRoomAround));
}

// states_ is built on square_, so square_ has to stay declared before it. The code, the spinner
// and the note start without a parent and get one when they are added to the stack below.
EventShareDialog::EventShareDialog(EventController &event, int windowHeight, QWidget *parent)
    : KioskModal(kSquare + 96, parent), event_(event), title_(new QLabel(card())), square_(new WhiteSquare(card())),
      states_(new QStackedLayout(square_)),
      qr_(new ui::QrView(QString(), squareFor(windowHeight), Qt::black, Qt::white, kQuietZone)),
      spinner_(new ui::BusySpinner(event.app().clock(), kSpinner)), failed_(new QLabel), close_(new QPushButton(card()))
{
    setObjectName(QStringLiteral("event-share"));
    const ui::StudioThemeData &theme = ui::StudioTheme::of(this);
    cardLayout()->setSpacing(16);

    title_->setObjectName(QStringLiteral("event-share-title"));
    title_->setWordWrap(true);
    title_->setAlignment(Qt::AlignCenter);
    ui::applyTextStyle(*title_, theme.text.titleMedium);
    cardLayout()->addWidget(title_);

    const int side = squareFor(windowHeight);
    square_->setObjectName(QStringLiteral("event-share-qr"));
    square_->setFixedSize(side, side);
    states_->setContentsMargins(0, 0, 0, 0);
    qr_->setObjectName(QStringLiteral("event-share-code"));
    auto *spinnerBox = new QWidget;
    auto *spinnerPlace = new QVBoxLayout(spinnerBox);
    spinnerPlace->addWidget(spinner_, 0, Qt::AlignCenter);
    // The spinner and the note use fixed greys instead of theme colours, because the ground under
    // them is white in every theme.
    spinner_->setColor(QColor(0x55, 0x55, 0x55));
    failed_->setObjectName(QStringLiteral("event-share-failed"));
    failed_->setWordWrap(true);
    failed_->setAlignment(Qt::AlignCenter);
    failed_->setContentsMargins(24, 0, 24, 0);
    ui::TextStyle note = theme.text.bodyLarge;
    note.color = QColor(0x33, 0x33, 0x33);
    ui::applyTextStyle(*failed_, note);
    states_->addWidget(qr_);
    // The spinner's page must stay second: its box is not kept in a member, and refresh() selects
    // it by index 1.
    states_->addWidget(spinnerBox);
    states_->addWidget(failed_);
    cardLayout()->addWidget(square_, 0, Qt::AlignHCenter);

    close_->setObjectName(QStringLiteral("event-share-close"));
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QPushButton::clicked, this, [this] { finish(0); });
    cardLayout()->addWidget(close_, 0, Qt::AlignHCenter);

    connect(&event_, &EventController::changed, this, &EventShareDialog::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &EventShareDialog::refresh);
    // The link or the error may already be known, in which case no signal need follow, so the
    // first state is read here.
    refresh();
}

void EventShareDialog::refresh()
{
    title_->setText(l10n::tr(QStringLiteral("Scan to open every photo of the event on Google Drive")));
    failed_->setText(l10n::tr(QStringLiteral("The Drive link is not available. Ask the staff.")));
    close_->setText(l10n::tr(QStringLiteral("Close")));
    // A link wins over an error, so the code shows whenever there is something to scan. With
    // neither of them the load is taken to be still running and the spinner shows.
    if (const std::optional<QString> &link = event_.shareLink()) {
        qr_->setText(*link);
        states_->setCurrentWidget(qr_);
    } else if (event_.shareError()) {
        states_->setCurrentWidget(failed_);
    } else {
        states_->setCurrentIndex(1);
    }
}

QCoro::Task<> showEventShare(QWidget &view, EventController &event)
{
    ui::RouteStack *routes = ui::RouteStack::of(&view);
    // This comes before the load, so a view without routes starts nothing and only leaves a
    // warning.
    if (!routes) {
        qCWarning(lcEvent) << "[event] the share dialog needs routes to open on";
        co_return;
    }
    if (!event.shareLink())
        event.loadShare(); // runs on by itself; the dialog follows it
    // The dialog keeps a reference to the event, which must therefore outlive it. The view is read
    // only before the coroutine suspends here.
    co_await KioskModal::run(new EventShareDialog(event, windowHeightOf(view)), *routes, QStringLiteral("event-share"));
}

} // namespace lumivare
