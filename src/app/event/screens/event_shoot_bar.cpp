/*
 * Lays out the top bar in one row and fills it from the event controller and the Drive uploader.
 * The constructor makes every part once; refresh() then only changes colours, texts, visibility
 * and the print button's action, so it can be called as often as needed. The bar connects to no
 * signals itself, so its owner has to call refresh() when something changes. The name takes the
 * width the other parts leave and is cut to fit it.
 */
#include "event/screens/event_shoot_bar.h"

#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "event/event_controller.h"
#include "event/screens/event_screen_parts.h"
#include "kiosk/controls/kiosk_buttons.h"
#include "kiosk/controls/kiosk_logo.h"
#include "kiosk/screens/kiosk_shooting_text.h"
#include "l10n/tr.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace lumivare {

namespace {

constexpr qreal kLockupHeight = 30;
constexpr int kSide = 24;
constexpr int kApart = 16;
constexpr qreal kButtonHeight = 52;
constexpr char32_t kPrintGlyph = 0xE8AD;
constexpr char32_t kErrorGlyph = 0xE000;
constexpr char32_t kCloudDoneGlyph = 0xE2BF;
constexpr char32_t kCloudOffGlyph = 0xE2C1;
constexpr char32_t kCloudUploadGlyph = 0xE2C3;

// The event's name, cut with an ellipsis to the room it is given.
class ElidedName : public QLabel {
public:
    using QLabel::QLabel;

    void setFullText(const QString &text)
    {
        // The whole text is kept apart from the label's own text, which may already be cut, so
        // that a wider bar can bring the missing letters back.
        full_ = text;
        elide();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        elide();
    }
    // A plain label asks for room for its text. A least width of 0 lets the layout shrink the name
    // instead of pushing the chips and the button out of the bar.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    void elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width()))); }

    QString full_;
};

} // namespace

EventShootBar::EventShootBar(EventController &event, std::function<void()> staffAction, QWidget *parent)
    : QWidget(parent), event_(event)
{
    setObjectName(QStringLiteral("event-shoot-bar"));
    setFixedHeight(kHeight);
    const ui::StudioColors colours = eventColours(parent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kSide, 0, kSide, 0);
    row->setSpacing(kApart);
    auto *logo = new KioskLogo(std::move(staffAction), kLockupHeight, this, event.app().clock());
    row->addWidget(logo);
    auto *name = new ElidedName(this);
    name->setObjectName(QStringLiteral("event-name"));
    // Without this QLabel guesses the format, and a name that looks like markup would be rendered
    // instead of shown as typed.
    name->setTextFormat(Qt::PlainText);
    QFont font = name->font();
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    name->setFont(font);
    setLabelColour(*name, colours.text);
    // Ignored makes the layout disregard the text's width, so setting a shorter, elided text does
    // not change the room the name gets and set off another round of eliding.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_ = name;
    row->addWidget(name_, 1);
    printing_ = new EventChip(QStringLiteral("event-printing"), this);
    failed_ = new EventChip(QStringLiteral("event-print-failed"), this);
    drive_ = new EventChip(QStringLiteral("event-drive-summary"), this);
    printsLeft_ = shootingLabel(this, 16, QFont::Normal, colours.textMuted, QStringLiteral("event-prints-left"));
    openPrint_ = new KioskPrimaryButton({.height = kButtonHeight}, this);
    openPrint_->setObjectName(QStringLiteral("event-open-print"));
    for (QWidget *part :
         {static_cast<QWidget *>(printing_), static_cast<QWidget *>(failed_), static_cast<QWidget *>(drive_),
          static_cast<QWidget *>(printsLeft_), static_cast<QWidget *>(openPrint_)})
        row->addWidget(part, 0, Qt::AlignVCenter);
    logo_ = logo;
    // Needs all the parts above, logo_ included, since it touches each of them without a null
    // check.
    refresh();
}

void EventShootBar::refresh()
{
    const ui::StudioColors colours = eventColours(this);
    // The colours of the theme the bar is shown in, which it may not have had when it was made.
    setLabelColour(*name_, colours.text);
    setLabelColour(*printsLeft_, colours.textMuted);
    // Only the WindowText colour is replaced; the other roles of the logo's palette stay as they
    // are.
    QPalette lockup = logo_->palette();
    lockup.setColor(QPalette::WindowText, colours.text);
    logo_->setPalette(lockup);
    // The cast holds because the constructor only ever puts an ElidedName into name_. Without a
    // current event the name is empty.
    static_cast<ElidedName *>(name_)->setFullText(event_.event() ? event_.event()->name : QString());

    const int printing = event_.printing();
    printing_->setVisible(printing > 0);
    if (printing > 0)
        printing_->set(kPrintGlyph, l10n::tr(QStringLiteral("Printing {n}…"), {{QStringLiteral("n"), printing}}),
                       colours.text);
    // A failure is held back while anything is printing, so the two chips never show together. It
    // appears once the count is back at 0, if the controller still has a last failed job.
    const bool failed = printing == 0 && event_.lastFailed() != nullptr;
    failed_->setVisible(failed);
    if (failed)
        failed_->set(kErrorGlyph, l10n::tr(QStringLiteral("Print failed. Ask the staff.")), colours.danger);

    const QList<PhotoPtr> &shots = event_.shots();
    drive_->setVisible(!shots.isEmpty());
    if (!shots.isEmpty()) {
        const DriveUploader &drive = event_.app().drive();
        int done = 0;
        bool anyFailed = false;
        for (const PhotoPtr &shot : shots) {
            // The state is looked up by the shot's path alone, without the edited key that the
            // view of a single shot uses for an edited photo.
            const UploadState state = drive.stateOf(shot->path);
            done += state == UploadState::done ? 1 : 0;
            anyFailed = anyFailed || state == UploadState::failed;
        }
        const QString text = l10n::tr(QStringLiteral("{n}/{total} on Drive"),
                                      {{QStringLiteral("n"), done}, {QStringLiteral("total"), int(shots.size())}});
        // The text is the same in all three cases; only glyph and colour differ. With 5 shots, 3
        // done, 1 failed and 1 uploading it reads 3/5 with the error look, as one failure
        // outweighs any number still on their way. At 5/5 no shot can be in the failed state, so
        // asking for completeness first hides nothing.
        if (done == shots.size())
            drive_->set(kCloudDoneGlyph, text, QColor::fromRgba(kAllOnDrive));
        else if (anyFailed)
            drive_->set(kCloudOffGlyph, text, colours.danger);
        else
            drive_->set(kCloudUploadGlyph, text, colours.textMuted);
    }

    const std::optional<qint64> left = event_.printsLeft();
    // The optional is tested, not the number, so a remaining count of 0 still reads as 0 prints
    // left. Only when the controller gives no remaining count does the bar show how many prints
    // were made.
    printsLeft_->setText(left ? l10n::tr(QStringLiteral("{n} prints left"), {{QStringLiteral("n"), *left}})
                              : l10n::tr(QStringLiteral("{n} printed"), {{QStringLiteral("n"), event_.printsMade()}}));

    // Printing needs at least one shot as well as the controller's consent. Otherwise the spec
    // goes out without onPressed. It is built anew on every refresh, so an action from an earlier
    // state is not carried along in it.
    const bool canOpen = !shots.isEmpty() && event_.canPrint();
    KioskButtonSpec spec{
        .label = l10n::tr(QStringLiteral("Print photos")), .icon = kPrintGlyph, .height = kButtonHeight};
    if (canOpen)
        spec.onPressed = [this] { event_.openPrint(); };
    openPrint_->setSpec(std::move(spec));
}

void EventShootBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), eventColours(this).surface);
}

} // namespace lumivare
