/*
 * Builds the panel for shooting with a connected camera: a status card, an optional Wi-Fi section,
 * the import settings and the camera log. Data runs in a circle: a control writes its choice to
 * TetherSettings, and the change signals of settings, camera, presets and library all lead to
 * refresh(), which reads everything again and shows it. For the circle to end, refresh() must set
 * the controls without setting off their write handlers. The constructor therefore makes all
 * widgets first, then connects the signals, then styles and fills the panel.
 */
#include "ui/panels/tether_panel.h"

#include "camera/camera_service.h"
#include "camera/tether_choices.h"
#include "camera/tether_settings.h"
#include "controller/app_controller.h"
#include "engine/model/frame_style.h"
#include "l10n/tr.h"
#include "library/library.h"
#include "platform/file_picker.h"
#include "presets/preset_store.h"
#include "ui/panels/panel_section.h"
#include "ui/theme/studio_theme.h"
#include "ui/widgets/glyph.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tool_section.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

constexpr char32_t kCameraGlyph = 0xE412;
constexpr char32_t kFolderGlyph = 0xE2C8;
constexpr int kCameraSize = 40;

// A setting: its name in a column of its own, the control filling the rest.
QWidget *settingRow(const QString &name, QWidget *control, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 8);
    line->setSpacing(8);
    // The name arrives in English and is translated here, so callers must not translate it first.
    // The object name is how restyle() finds these labels later, as no field keeps them.
    auto *label = new QLabel(l10n::tr(name), row);
    label->setObjectName(QStringLiteral("tether-row-name"));
    label->setFixedWidth(TetherPanel::kNameColumn);
    label->setWordWrap(true);
    line->addWidget(label);
    line->addWidget(control, 1);
    return row;
}

// A drop-down over the members, each under its text; a choice goes to the writer.
template <typename T, size_t N>
QComboBox *choiceList(const QString &key, const std::array<T, N> &members, const std::function<QString(T)> &text,
                      std::function<void(T)> write, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(key);
    for (const T member : members)
        combo->addItem(text(member));
    // The activated signal comes only from a choice by the user, not from setCurrentIndex(), so
    // showing a stored value does not write it back. The members are copied into the handler,
    // which outlives this call. Row i stands for members[i], so the rows must keep the array's
    // order.
    QObject::connect(combo, &QComboBox::activated, combo, [members, write = std::move(write)](int index) {
        if (index >= 0 && size_t(index) < N)
            write(members[size_t(index)]);
    });
    return combo;
}

// Selects the row of the stored value with the combo's signals blocked. A value that is not among
// the members leaves the selection as it was.
template <typename T, size_t N>
void showChoice(QComboBox *combo, const std::array<T, N> &members, T current)
{
    const QSignalBlocker quiet(combo);
    for (size_t i = 0; i < N; ++i)
        if (members[i] == current)
            combo->setCurrentIndex(int(i));
}

// A button whose label is cut in the middle to the width it is given, whatever that becomes.
class PathButton : public QPushButton {
public:
    explicit PathButton(QWidget *parent) : QPushButton(parent) {}
    // Keeps the whole path, so each new width cuts it afresh from the full text and a wider button
    // shows more of it again.
    void setPath(const QString &path)
    {
        path_ = path;
        elide();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPushButton::resizeEvent(event);
        elide();
    }

private:
    // The text gets the button's width less 66 pixels, but at least 40: a 300-wide button leaves
    // 234, a 90-wide one would leave 24 and gets 40.
    void elide() { setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, std::max(40, width() - 66))); }

    QString path_;
};

struct StatusText {
    QString title;
    QString detail;
};

// Turns the camera's status into the two lines of the card, translated at each call. Only a
// failure takes its detail from the camera, and that detail is empty when the camera gives no
// error text.
StatusText statusText(const CameraService &camera)
{
    switch (camera.status()) {
    case CameraStatus::unsupported:
        return {l10n::tr(QStringLiteral("Tethering not available")),
                l10n::tr(QStringLiteral("USB tethering is not supported on this platform yet. Fujifilm cameras can "
                                        "connect over Wi-Fi below."))};
    case CameraStatus::waiting:
        return {l10n::tr(QStringLiteral("Detecting camera…")),
                l10n::tr(QStringLiteral("Connect the camera by USB. Fujifilm: USB TETHER SHOOTING AUTO. Sony: USB "
                                        "Connection › PC Remote (Ctrl w/ Smartphone off). Nikon, Canon: just plug in, "
                                        "Wi-Fi off."))};
    case CameraStatus::connecting:
        return {l10n::tr(QStringLiteral("Connecting…")),
                l10n::tr(QStringLiteral("Please wait, do not unplug the camera."))};
    case CameraStatus::ready:
        // The name is optional even when the camera is ready; the translated word for camera then
        // takes its place.
        return {l10n::tr(QStringLiteral("{camera} connected"),
                         {{"camera", camera.cameraName().value_or(l10n::tr(QStringLiteral("Camera")))}}),
                l10n::tr(QStringLiteral("Take a photo — it appears in the filmstrip."))};
    case CameraStatus::failed:
        return {l10n::tr(QStringLiteral("Connection failed")), camera.error().value_or(QString())};
    }
    // Reached only by a status outside the cases above; both lines are then empty.
    return {};
}

} // namespace

// The picker is kept by reference and used at each click on the folder button, so it must outlive
// the panel. The clock is only handed on to the sections.
TetherPanel::TetherPanel(AppController &app, FilePicker &picker, WifiSection wifi, Clock &clock, QWidget *parent)
    : QWidget(parent), app_(app), picker_(picker)
{
    setObjectName(QStringLiteral("tether-panel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);

    auto *card = new QFrame(content);
    card->setObjectName(QStringLiteral("tether-status"));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    cardColumn->setSpacing(6);
    icon_ = new QLabel(card);
    icon_->setObjectName(QStringLiteral("tether-status-icon"));
    icon_->setAlignment(Qt::AlignCenter);
    title_ = new QLabel(card);
    title_->setObjectName(QStringLiteral("tether-status-title"));
    detail_ = new QLabel(card);
    detail_->setObjectName(QStringLiteral("tether-status-detail"));
    for (QLabel *label : {title_, detail_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    cardColumn->addWidget(icon_);
    cardColumn->addWidget(title_);
    cardColumn->addWidget(detail_);
    column->addWidget(card);

    // An empty function means no Wi-Fi section, and then its spacing is left out too.
    if (wifi) {
        column->addSpacing(8);
        column->addWidget(wifi(app_, content));
        column->addSpacing(8);
    }

    // The handlers below hold this reference, so the settings object must live as long as the
    // panel's controls. Each handler passes an update that names only the one field its control
    // stands for.
    TetherSettings &tether = app_.tether();
    format_ = choiceList<TetherFormat>(
        QStringLiteral("tether-format"), kTetherFormats, tetherFormatLabel,
        [&tether](TetherFormat value) { tether.update({.format = value}); }, content);
    column->addWidget(new ToolSection(
        QStringLiteral("Import settings"),
        {settingRow(QStringLiteral("File format"), format_, content),
         new PanelHint(QStringLiteral("Set RAW + JPEG on the camera itself: the RAW files it sends are kept next to "
                                      "the JPEG; editing uses the JPEG."))},
        {}, true, clock, content));

    preview_ = choiceList<TetherPreview>(
        QStringLiteral("tether-preview"), kTetherPreviews, tetherPreviewLabel,
        [&tether](TetherPreview value) { tether.update({.preview = value}); }, content);
    column->addWidget(new ToolSection(QStringLiteral("Preview settings"),
                                      {settingRow(QStringLiteral("Preview"), preview_, content)}, {}, true, clock,
                                      content));

    nextEffect_ = choiceList<TetherNextEffect>(
        QStringLiteral("tether-next"), kTetherNextEffects, tetherNextEffectLabel,
        [&tether](TetherNextEffect value) { tether.update({.nextEffect = value}); }, content);
    nextHintText_ = new QLabel(content);
    nextHintText_->setObjectName(QStringLiteral("tether-next-hint"));
    nextHintText_->setWordWrap(true);
    // Built by hand because it needs a row for no frame at all: row 0 is Off and the styles follow
    // one row later.
    autoFrame_ = new QComboBox(content);
    autoFrame_->setObjectName(QStringLiteral("tether-frame"));
    autoFrame_->addItem(l10n::tr(QStringLiteral("Off")));
    for (const FrameStyle style : kFrameStyles)
        autoFrame_->addItem(frameStyleLabel(style));
    // Shifts the row back by one: row 3 is kFrameStyles[2]. The last valid row equals the number
    // of styles, hence the <= in the check. Row 0 clears the setting instead of storing a style.
    connect(autoFrame_, &QComboBox::activated, this, [&tether](int index) {
        if (index == 0)
            tether.setAutoFrame(std::nullopt);
        else if (index > 0 && size_t(index) <= kFrameStyles.size())
            tether.setAutoFrame(kFrameStyles[size_t(index - 1)]);
    });
    mirror_ = new SwitchRow(content);
    mirror_->setObjectName(QStringLiteral("tether-mirror"));
    mirror_->setTitle(l10n::tr(QStringLiteral("Mirror new shots")));
    mirror_->setSubtitle(l10n::tr(
        QStringLiteral("Flips each shot left to right, the way customers see themselves in the booth mirror.")));
    // This signal also fires when code changes the switch, unlike a combo's activated, so
    // refresh() has to use the quiet setter.
    connect(mirror_, &QAbstractButton::toggled, this, [&tether](bool on) { tether.setMirror(on); });
    column->addWidget(new ToolSection(
        QStringLiteral("Capture effect settings"),
        {settingRow(QStringLiteral("Next effect"), nextEffect_, content), nextHintText_,
         settingRow(QStringLiteral("Auto frame"), autoFrame_, content),
         new PanelHint(QStringLiteral("Crops each new shot around the face (ID photos, yearbooks). The crop stays "
                                      "editable.")),
         mirror_},
        {}, true, clock, content));

    folder_ = new PathButton(content);
    folder_->setObjectName(QStringLiteral("tether-folder"));
    folder_->setProperty("variant", QStringLiteral("outlined"));
    // With the width hint ignored, a long path cannot widen the panel. The button takes the width
    // the row gives it and cuts its text to fit.
    folder_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(folder_, &QPushButton::clicked, this, &TetherPanel::chooseFolder);
    column->addWidget(new ToolSection(QStringLiteral("Capture storage location"),
                                      {settingRow(QStringLiteral("Save to"), folder_, content)}, {}, true, clock,
                                      content));

    naming_ = choiceList<TetherNaming>(
        QStringLiteral("tether-naming"), kTetherNamings, tetherNamingLabel,
        [&tether](TetherNaming value) { tether.update({.naming = value}); }, content);
    custom_ = new QLineEdit(content);
    custom_->setObjectName(QStringLiteral("tether-custom"));
    // Stored when the entry ends, so the panel's own refresh never fights the typing.
    connect(custom_, &QLineEdit::editingFinished, this, [this, &tether] {
        // The signal also comes when the field just loses focus, so an untouched name is not
        // written again.
        if (custom_->text() != tether.customName())
            tether.update({.customName = custom_->text()});
    });
    // Kept as a field so that refresh() can hide the name and its input together.
    customRow_ = settingRow(QStringLiteral("Custom name"), custom_, content);
    column->addWidget(new ToolSection(QStringLiteral("Photo naming"),
                                      {settingRow(QStringLiteral("Format"), naming_, content), customRow_}, {}, true,
                                      clock, content));

    log_ = new QPlainTextEdit(content);
    log_->setObjectName(QStringLiteral("tether-log"));
    log_->setReadOnly(true);
    log_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The same limit as in refresh(), which trims the list before comparing it with the lines
    // already shown.
    log_->setMaximumBlockCount(kLogLines);
    log_->setFixedHeight(kLogHeight);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(11);
    log_->setFont(mono);
    column->addWidget(new ToolSection(QStringLiteral("Camera log"), {log_}, {}, false, clock, content));
    column->addStretch(1);
    scroll->setWidget(content);

    // Connected only now because refresh() touches nearly every widget made above. The camera
    // brings status and log, the presets the name of the look in the hint, the library the folder.
    connect(&app_.camera(), &CameraService::changed, this, &TetherPanel::refresh);
    connect(&tether, &TetherSettings::changed, this, &TetherPanel::refresh);
    connect(&app_.presets(), &PresetStore::changed, this, &TetherPanel::refresh);
    connect(&app_.library(), &Library::changed, this, &TetherPanel::refresh);
    restyle();
    refresh();
}

// Returns a function that makes the panel on demand. The picker is asked for only at that moment,
// and the photo is ignored because tethering does not depend on it. The Wi-Fi maker is copied for
// each panel, so the function can run more than once. The clock is held by reference and must
// outlive the returned function.
PanelFrame::BodyMaker TetherPanel::maker(std::function<FilePicker &()> picker, WifiSection wifi, Clock &clock)
{
    return [picker = std::move(picker), wifi = std::move(wifi), &clock](AppController &app, const PhotoPtr &,
                                                                        QWidget *parent) -> QWidget * {
        return new TetherPanel(app, picker(), wifi, clock, parent);
    };
}

// Shows the whole current state whichever signal came in, so it can run at any time and any number
// of times. It only reads the settings and never writes them.
void TetherPanel::refresh()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    const CameraService &camera = app_.camera();
    const StatusText status = statusText(camera);
    title_->setText(status.title);
    detail_->setText(status.detail);
    // Without a theme the icon is left alone, while the texts above are set in any case.
    if (theme) {
        const QColor colour = camera.status() == CameraStatus::ready ? theme->colors.ok : theme->colors.textMuted;
        // Passing the device pixel ratio keeps the icon sharp on scaled screens.
        icon_->setPixmap(Glyph::pixmap(kCameraGlyph, kCameraSize, colour, devicePixelRatioF()));
        icon_->setProperty("ready", camera.status() == CameraStatus::ready);
    }

    TetherSettings &tether = app_.tether();
    showChoice(format_, kTetherFormats, tether.format());
    showChoice(preview_, kTetherPreviews, tether.preview());
    showChoice(nextEffect_, kTetherNextEffects, tether.nextEffect());
    switch (tether.nextEffect()) {
    case TetherNextEffect::none:
        nextHintText_->setText(l10n::tr(QStringLiteral("New shots arrive unedited.")));
        break;
    case TetherNextEffect::syncPrevious:
        nextHintText_->setText(l10n::tr(QStringLiteral("Each new shot gets the edits of the previous shot.")));
        break;
    case TetherNextEffect::look: {
        const PresetStore &presets = app_.presets();
        // Two cases end in no look: none is chosen for new shots, or the chosen id no longer has a
        // preset. Both show the request to choose one.
        const std::optional<Preset> look = presets.autoLookId() ? presets.byId(*presets.autoLookId()) : std::nullopt;
        nextHintText_->setText(
            look ? l10n::tr(QStringLiteral("New shots get “{name}”."), {{"name", look->name()}})
                 : l10n::tr(QStringLiteral("Choose a look in Presets and turn on \"Apply to new shots\".")));
        break;
    }
    }
    {
        // Row 0 stays selected when no frame is set, since an empty optional equals no style.
        // Otherwise the row is the style's place plus one, the reverse of the handler in the
        // constructor: kFrameStyles[2] selects row 3.
        const QSignalBlocker quiet(autoFrame_);
        int index = 0;
        for (size_t i = 0; i < kFrameStyles.size(); ++i)
            if (tether.autoFrame() == kFrameStyles[i])
                index = int(i) + 1;
        autoFrame_->setCurrentIndex(index);
    }
    mirror_->setCheckedQuietly(tether.mirror());

    const std::optional<QString> &root = app_.library().root();
    // With no library folder open the button shows a dash and has an empty tooltip. With one, the
    // tooltip gives the full path that the button may have cut.
    const QString path = root ? *root : QStringLiteral("-");
    folder_->setToolTip(root ? *root : QString());
    // This cast is valid only because the constructor puts a PathButton into folder_; another kind
    // of button there would break it.
    static_cast<PathButton *>(folder_)->setPath(path);
    // Carries the uncut path, which the button's own text may not show.
    folder_->setProperty("path", path);

    showChoice(naming_, kTetherNamings, tether.naming());
    // Only the original naming hides the custom name.
    customRow_->setVisible(tether.naming() != TetherNaming::original);
    // While the user is typing, a refresh set off by the camera or the library must not replace
    // the unfinished text. It is stored when the entry ends.
    if (!custom_->hasFocus())
        custom_->setText(tether.customName());

    // Keeps the newest lines: with two more than the limit, mid(2) drops the two oldest.
    QStringList lines = camera.log();
    if (lines.size() > kLogLines)
        lines = lines.mid(lines.size() - kLogLines);
    // Setting the text would lose the user's selection and scroll position, so a refresh that
    // brings no new log lines leaves the box alone. When the lines did change, the view jumps to
    // the newest one at the bottom.
    if (lines != shownLog_) {
        shownLog_ = lines;
        log_->setPlainText(lines.join(QLatin1Char('\n')));
        log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
    }
}

void TetherPanel::chooseFolder()
{
    // The lambda captures nothing on purpose: it is a temporary that is gone while the coroutine
    // still waits, whereas its parameters live in the coroutine itself. The QPointer turns null if
    // the panel is destroyed while the chooser is open.
    [](QPointer<TetherPanel> self, QCoro::Task<std::optional<QString>> choosing) -> QCoro::Task<> {
        const std::optional<QString> folder = co_await std::move(choosing);
        if (!self || !folder)
            co_return; // a cancelled chooser changes nothing
        // Nothing reads self after this wait, so the panel may close while the folder opens. The
        // button's text is not set here; refresh() takes it from the library's root.
        auto opening = self->app_.openFolder(*folder);
        co_await opening;
    }(QPointer<TetherPanel>(this), pickFolder(picker_, l10n::tr(QStringLiteral("Save shots here"))));
}

// Applies theme colours and text styles to widgets that already exist, so it has to run after they
// are built. Without a theme it changes nothing.
void TetherPanel::restyle()
{
    const StudioThemeData *theme = StudioTheme::find(this);
    if (!theme)
        return;
    const StudioColors &c = theme->colors;
    // Found by its object name, which must stay the same as in the constructor, since the result
    // is used unchecked. The same name in the selector keeps border and background on the card and
    // off the labels inside it.
    findChild<QFrame *>(QStringLiteral("tether-status"))
        ->setStyleSheet(QStringLiteral("#tether-status { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(c.panel.name(), c.line.name()));
    applyTextStyle(*title_, theme->text.titleSmall);
    applyTextStyle(*detail_, theme->text.bodySmall);
    applyTextStyle(*nextHintText_, theme->text.bodySmall);
    nextHintText_->setStyleSheet(QStringLiteral("color: %1;").arg(c.textMuted.name()));
    log_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; }")
                            .arg(c.background.name(), c.text.name(), c.line.name()));
    // Reaches the name label of each row made by settingRow(), whichever section the row ended up
    // in.
    for (QLabel *name : findChildren<QLabel *>(QStringLiteral("tether-row-name")))
        applyTextStyle(*name, theme->text.bodySmall);
    // The colour is fixed when the icon is made, so a new text colour needs a new icon.
    folder_->setIcon(Glyph::icon(kFolderGlyph, 18, c.text));
}

} // namespace lumivare::ui
