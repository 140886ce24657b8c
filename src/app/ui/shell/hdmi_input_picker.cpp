/*
 * Lets the user pick the source of live view. A choice is written to the tether settings, and
 * their change signal brings it back through fill(), which rebuilds the drop-down from the stored
 * value and the last list of inputs. lookForInputs() renews that list with an asynchronous
 * request, while showStatus() follows the camera service separately. Texts and colours are set
 * again in place when the language or the style changes.
 */
#include "ui/shell/hdmi_input_picker.h"

#include "camera/camera_service.h"
#include "camera/tether_settings.h"
#include "l10n/language.h"
#include "l10n/tr.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kRefreshGlyph = 0xE5D5;
constexpr int kRowHeight = 36;
constexpr int kIconSize = 20;
constexpr int kGap = 8;
// What the drop-down's frame and arrow take from its width.
constexpr int kArrowRoom = 44;
constexpr int kLeastNameWidth = 80;

// The two fixed values of the setting; the entries for cards carry the id of a video input
// instead.
const QString kAuto = QStringLiteral("auto");
const QString kOff = QStringLiteral("off");

} // namespace

HdmiInputPicker::HdmiInputPicker(CameraService &camera, TetherSettings &tether, QWidget *parent)
    : QWidget(parent), camera_(camera), tether_(tether), caption_(new QLabel(this)), choice_(new QComboBox(this)),
      refresh_(new QPushButton(this)), status_(new QLabel(this))
{
    setObjectName(QStringLiteral("settings-hdmi-picker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    caption_->setObjectName(QStringLiteral("settings-hdmi-caption"));
    caption_->setWordWrap(true);
    column->addWidget(caption_);

    auto *row = new QHBoxLayout;
    row->setSpacing(kGap);
    choice_->setObjectName(QStringLiteral("settings-hdmi"));
    // A long card name is cut to the drop-down, never the dialog widened for it.
    choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The width hint follows from these 12 characters and not from the entries, so refilling the
    // list does not resize the drop-down.
    choice_->setMinimumContentsLength(12);
    choice_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    choice_->setFixedHeight(kRowHeight);
    // activated comes only from the user, so the selection made by fill() is not written back to
    // the settings.
    connect(choice_, &QComboBox::activated, this, [this](int index) {
        const QString value = choice_->itemData(index).toString();
        if (!value.isEmpty())
            tether_.setHdmiInput(value);
    });
    row->addWidget(choice_, 1);
    refresh_->setObjectName(QStringLiteral("settings-hdmi-refresh"));
    refresh_->setCursor(Qt::PointingHandCursor);
    refresh_->setFixedSize(kRowHeight, kRowHeight);
    refresh_->setIconSize(QSize(kIconSize, kIconSize));
    // The style sheet's side padding would leave no room for the icon in a square button.
    refresh_->setStyleSheet(QStringLiteral("QPushButton { padding: 0; min-height: 0; }"));
    connect(refresh_, &QPushButton::clicked, this, [this] { lookForInputs(); });
    row->addWidget(refresh_);
    column->addLayout(row);

    status_->setObjectName(QStringLiteral("settings-hdmi-status"));
    status_->setWordWrap(true);
    column->addWidget(status_);

    connect(&tether_, &TetherSettings::changed, this, &HdmiInputPicker::fill);
    connect(&camera_, &CameraService::changed, this, &HdmiInputPicker::showStatus);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &HdmiInputPicker::retranslate);
    // Fills the list and the texts before any input is known; the request below fills the list
    // again once its answer arrives.
    retranslate();
    restyle();
    lookForInputs();
}

// QCoro runs the task at once and lets it go on when the returned Task is dropped, as the
// constructor and the refresh button do.
QCoro::Task<> HdmiInputPicker::lookForInputs()
{
    QPointer<HdmiInputPicker> self(this);
    const quint64 request = ++request_;
    QList<VideoInput> inputs = co_await camera_.videoInputs();
    // self is tested first, since request_ is a member of the widget. After two quick presses on a
    // new picker request_ is 3, so the answers to requests 1 and 2 are dropped even if they come
    // last.
    if (!self || request != request_)
        co_return;
    inputs_ = std::move(inputs);
    fill();
}

QStringList HdmiInputPicker::values() const
{
    QStringList values;
    for (int i = 0; i < choice_->count(); ++i)
        values << choice_->itemData(i).toString();
    return values;
}

void HdmiInputPicker::fill()
{
    const QSignalBlocker quiet(choice_);
    const QString stored = tether_.hdmiInput();
    const QFontMetrics metrics(choice_->font());
    // A drop-down 300 pixels wide leaves 256 for the name; one of 100 would leave 56, so the least
    // width of 80 applies.
    const int nameWidth = std::max(kLeastNameWidth, choice_->width() - kArrowRoom);
    choice_->clear();
    choice_->addItem(l10n::tr(QStringLiteral("Automatic: a capture card when plugged in")), kAuto);
    choice_->addItem(l10n::tr(QStringLiteral("Off: live view over USB")), kOff);
    for (const VideoInput &input : std::as_const(inputs_)) {
        choice_->addItem(metrics.elidedText(input.name, Qt::ElideRight, nameWidth), input.id);
        choice_->setItemData(choice_->count() - 1, input.name, Qt::ToolTipRole);
    }
    // A stored card that is missing from the list gets an entry of its own, so findData() below
    // has a match and the setting stays as it was.
    if (choice_->findData(stored) < 0)
        choice_->addItem(l10n::tr(QStringLiteral("The chosen card (not plugged in)")), stored);
    choice_->setCurrentIndex(choice_->findData(stored));
    // The closed drop-down shows the full name of the chosen card on hover.
    choice_->setToolTip(choice_->currentData(Qt::ToolTipRole).toString());
}

void HdmiInputPicker::showStatus()
{
    const bool fromHdmi = camera_.liveViewActive() && camera_.liveViewSource() == LiveViewSource::hdmi;
    const QString text =
        fromHdmi ? l10n::tr(QStringLiteral("Live view now comes from {name}."),
                            {{QStringLiteral("name"), camera_.hdmiInputName().value_or(QString())}})
                 : l10n::tr(QStringLiteral("Sharper, smoother live view; shots still go over USB. Turn on the camera's "
                                           "clean HDMI output (no shooting info on screen). Without a picture from "
                                           "the card, live view uses USB."));
    if (status_->text() != text)
        status_->setText(text);
}

void HdmiInputPicker::retranslate()
{
    caption_->setText(l10n::tr(QStringLiteral("Live view from an HDMI capture card (Cam Link)")));
    refresh_->setToolTip(l10n::tr(QStringLiteral("Look for capture cards again")));
    fill();
    showStatus();
}

void HdmiInputPicker::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    // The flag stops a change event raised during the styling from entering again. Without a theme
    // nothing is set, and a later change event tries once more.
    if (restyling_ || !theme)
        return;
    restyling_ = true;
    TextStyle muted = theme->text.bodySmall;
    // Changes a copy, so the theme's own text style keeps its colour.
    muted.color = theme->colors.textMuted;
    applyTextStyle(*caption_, muted);
    applyTextStyle(*status_, muted);
    refresh_->setIcon(Glyph::icon(kRefreshGlyph, kIconSize, theme->colors.text));
    restyling_ = false;
}

void HdmiInputPicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        restyle();
}

// A change of height alone cuts no name differently, and the fixed entries are not cut at all, so
// neither case needs a refill.
void HdmiInputPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The names are cut to the drop-down's width, which is only known once laid out.
    if (event->size().width() != event->oldSize().width() && !inputs_.isEmpty())
        fill();
}

} // namespace lumivare::ui
