/*
 * Builds the booth's side panel and keeps its five sections up to date. Changes of the followed
 * services and of the language, a timer during an active session and style changes all end in
 * refresh(), which passes the call on to each section. The stored frame styles come back once
 * through restoreOnce, into choices shared by the whole process rather than into the panel.
 */
#include "booth/panel/booth_panel.h"

#include "base/preferences.h"
#include "booth/core/booth.h"
#include "booth/core/frame_library.h"
#include "booth/panel/panel_choices.h"
#include "booth/panel/panel_text.h"
#include "booth/panel/photo_frame_section.h"
#include "booth/panel/printing_section.h"
#include "booth/panel/screen_section.h"
#include "booth/panel/session_section.h"
#include "booth/panel/strip_section.h"
#include "booth/screen/booth_screen.h"
#include "cloud/drive/drive_uploader.h"
#include "controller/app_controller.h"
#include "export/export_service.h"
#include "l10n/language.h"
#include "library/library.h"
#include "print/print_service.h"
#include "ui/widgets/tool_section.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lumivare::ui {

BoothPanel::BoothPanel(AppController &app, const QList<QWidget *> &extraSections, QWidget *parent)
    : QWidget(parent), app_(app)
{
    setObjectName(QStringLiteral("booth-panel"));
    restoreOnce();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("booth-panel-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport, which is why the horizontal scroll bar can stay
    // off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("booth-panel-content"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(4);

    session_ = new SessionSection(app_);
    screen_ = new ScreenSection(app_);
    strip_ = new StripSection(app_);
    photoFrame_ = new PhotoFrameSection(app_);
    printing_ = new PrintingSection(app_);
    Clock &clock = app_.clock();
    const std::pair<const char *, QWidget *> sections[] = {{"Customer session", session_},
                                                           {"Customer screen", screen_},
                                                           {"Photo strip", strip_},
                                                           {"Frame on every photo", photoFrame_},
                                                           {"Printing", printing_}};
    for (const auto &[title, body] : sections)
        column->addWidget(new ToolSection(QString::fromUtf8(title), {body}, {}, true, clock, content));
    for (QWidget *extra : extraSections)
        column->addWidget(extra);
    // Takes up the spare height, so the sections stay together at the top of a tall panel.
    column->addStretch(1);
    scroll->setWidget(content);

    // Takes the service's type from the pointer and connects that type's own changed signal, so
    // any QObject with such a signal can be followed. With the panel as receiver, the connection
    // ends when the panel goes.
    const auto follow = [this](auto *service) {
        connect(service, &std::remove_pointer_t<decltype(service)>::changed, this, &BoothPanel::refresh);
    };
    follow(&app_.booth());
    follow(&app_.boothScreen());
    follow(&app_.library());
    follow(&app_.drive());
    follow(&app_.exports());
    follow(&app_.printing());
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &BoothPanel::refresh);
    tick_ = clock.periodic(kTick, [this] {
        if (app_.booth().active())
            refresh();
    });
    refresh();
}

BoothPanel::~BoothPanel() = default;

// Needs all five sections, so the constructor connects its signals after making them.
void BoothPanel::refresh()
{
    session_->refresh();
    screen_->refresh();
    strip_->refresh();
    photoFrame_->refresh();
    printing_->refresh();
}

void BoothPanel::restoreOnce()
{
    BoothPanelChoices &choices = boothPanelChoices();
    if (choices.restored)
        return;
    // Set before the wait below, so a second panel built meanwhile does not start the same work
    // again.
    choices.restored = true;
    Preferences &preferences = app_.preferences();
    // The photo frame keeps the export service's own setting; only the highlight comes back.
    choices.photoStyle = byId(preferences.text(kPhotoStyleKey));
    const std::optional<BoothFrameStyle> strip = byId(preferences.text(kStripStyleKey));
    if (!strip)
        return;
    // The lambda captures nothing, because the closure is gone at the end of this statement while
    // the coroutine may still be waiting. The style and the guarded panel pointer are parameters,
    // which live in the coroutine's frame.
    [](BoothFrameStyle style, QPointer<BoothPanel> self) -> QCoro::Task<> {
        try {
            const FrameLibrary library;
            auto materialising = library.stripFramePath(style, boothPanelChoices().layout);
            const QString path = co_await materialising;
            // A choice made meanwhile wins.
            BoothPanelChoices &now = boothPanelChoices();
            // Either field being set means that a strip frame was chosen while the image was being
            // prepared.
            if (!now.stripStyle && !now.stripFramePath) {
                now.stripStyle = style;
                now.stripFramePath = path;
            }
            // The choices are stored even when this panel is gone, since they outlive it; only the
            // refresh needs the panel.
            if (self)
                self->refresh();
        } catch (const std::exception &) {
            // A frame that cannot be restored leaves strips without one.
        }
    }(*strip, this);
}

void BoothPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Restyling the texts can itself raise style or palette events, and without the flag those
    // would enter this method again.
    if (restyling_ || (event->type() != QEvent::StyleChange && event->type() != QEvent::PaletteChange))
        return;
    restyling_ = true;
    restylePanelTexts(*this);
    refresh();
    restyling_ = false;
}

} // namespace lumivare::ui
