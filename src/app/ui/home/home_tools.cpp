/*
 * Creates the two tool rails and the single panel frame, and registers a body maker for each tool
 * whose hooks are given. Taps leave through the hooks; the resulting state comes back through
 * refresh(), which updates both rails and the frame. The frame is shared by both layouts and is
 * moved between their places, so there is one set of panels to keep in step. Panels that choose
 * files hold a forwarding picker owned here, which must therefore outlive the frame.
 */
#include "ui/home/home_tools.h"

#include "booth/panel/booth_panel.h"
#include "controller/app_controller.h"
#include "library/library.h"
#include "platform/file_picker.h"
#include "ui/panels/adjust_tool_panel.h"
#include "ui/panels/clothing_panel.h"
#include "ui/panels/color_match_panel.h"
#include "ui/panels/crop_panel.h"
#include "ui/panels/history_panel.h"
#include "ui/panels/liquify_panel.h"
#include "ui/panels/looks_panel.h"
#include "ui/panels/panel_frame.h"
#include "ui/panels/portrait_panel.h"
#include "ui/panels/smart_tools_panel.h"
#include "ui/panels/studio_rail.h"
#include "ui/widgets/tool_section.h"

#include <QLayout>

namespace lumivare::ui {

// The presets panel keeps its chooser for as long as it lives, while the window may change its
// own: this one asks the window each time.
class HomeTools::ForwardingPicker final : public FilePicker {
public:
    // Keeps the function, not the picker it returns, so a chooser the window swaps later is used
    // from the next call on.
    explicit ForwardingPicker(std::function<FilePicker &()> picker) : picker_(std::move(picker)) {}

    QCoro::Task<std::optional<QString>> chooseFolder(QString confirmText) override
    {
        // The arguments are taken by value and so live in the coroutine's own frame until the real
        // chooser has finished; the other overrides work the same way.
        co_return co_await picker_().chooseFolder(std::move(confirmText));
    }
    QCoro::Task<std::optional<QString>> chooseFile(FileTypeGroup group, QString confirmText) override
    {
        co_return co_await picker_().chooseFile(std::move(group), std::move(confirmText));
    }
    QCoro::Task<QStringList> chooseFiles(FileTypeGroup group, QString confirmText) override
    {
        co_return co_await picker_().chooseFiles(std::move(group), std::move(confirmText));
    }
    QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName,
                                                           std::vector<FileTypeGroup> groups) override
    {
        co_return co_await picker_().chooseSaveLocation(std::move(suggestedName), std::move(groups));
    }

private:
    std::function<FilePicker &()> picker_;
};

// The hooks are taken by value and are gone when the constructor returns, so whatever is needed
// later is copied into the rails, the makers or picker_. The place widgets must already have
// layouts, as the rails and the frame are added to them here.
HomeTools::HomeTools(AppController &app, Hooks hooks, QWidget *railPlace, QWidget *columnPlace, QWidget *stripPlace,
                     QWidget *sheetPlace)
    : app_(app), picker_(std::make_unique<ForwardingPicker>(hooks.picker)), columnPlace_(columnPlace),
      sheetPlace_(sheetPlace)
{
    Clock &clock = app_.clock();
    // Refers to the controller by reference, so the controller must outlive both rails.
    const auto hasErasing = [&app](const Photo &photo) { return app.hasErasing(photo); };
    rail_ = new StudioRail(
        {
            .horizontal = false,
            .onSelect = hooks.select,
            .onShortcuts = hooks.shortcuts,
            .onHelp = hooks.help,
            .onSettings = hooks.settings,
            .hasErasing = hasErasing,
        },
        clock, railPlace);
    railPlace->layout()->addWidget(rail_);
    // The strip reports taps through compactTap instead of select, and no settings hook is passed
    // to it.
    strip_ = new StudioRail(
        {
            .horizontal = true,
            .onSelect = hooks.compactTap,
            .onShortcuts = hooks.shortcuts,
            .onHelp = hooks.help,
            .hasErasing = hasErasing,
        },
        clock, stripPlace);
    stripPlace->layout()->addWidget(strip_);

    // The frame starts in the wide layout's column; refresh() moves it when the compact layout is
    // shown.
    frame_ = new PanelFrame(app_, clock, columnPlace);
    columnPlace->layout()->addWidget(frame_);
    frame_->setBodyMaker(StudioPanel::looks, LooksPanel::maker(*picker_, clock));
    frame_->setBodyMaker(StudioPanel::crop, CropToolPanel::maker(clock));
    frame_->setBodyMaker(StudioPanel::adjust, AdjustToolPanel::maker());
    frame_->setBodyMaker(StudioPanel::history, HistoryPanel::maker());
    frame_->setBodyMaker(StudioPanel::portrait, PortraitPanel::maker({}, clock));
    frame_->setBodyMaker(StudioPanel::smart, SmartToolsPanel::maker());
    frame_->setBodyMaker(StudioPanel::colorMatch, ColorMatchPanel::maker(*picker_));
    frame_->setBodyMaker(StudioPanel::clothing, ClothingPanel::maker());
    // The liquify hook alone decides whether the panel is registered; closeLiquify is passed on as
    // it is.
    if (hooks.liquify)
        frame_->setBodyMaker(StudioPanel::liquify, LiquifyPanel::maker(hooks.liquify, hooks.closeLiquify, clock));
    if (hooks.kioskActions) {
        // The kiosk hook is copied into the maker because it runs after hooks is gone. The clock
        // belongs to the controller, so a reference is enough.
        frame_->setBodyMaker(StudioPanel::booth, [&clock, kiosk = hooks.kioskActions](
                                                     AppController &host, const PhotoPtr &, QWidget *parent) {
            auto *section = new ToolSection(QStringLiteral("Customer kiosk"), {kiosk(nullptr)}, {}, true, clock);
            section->setObjectName(QStringLiteral("booth-customer-kiosk"));
            return new BoothPanel(host, {section}, parent);
        });
    }
}

// Members are destroyed after this body, so without the explicit delete picker_ would go while
// panels still refer to it. The frame is a child of one of the places, so that place must still
// exist here; deleting the frame also takes it out of its parent.
HomeTools::~HomeTools()
{
    // The presets panel holds the forwarding chooser: the frame goes first.
    delete frame_;
}

void HomeTools::refresh(const HomeState &state, HomeLayout layout)
{
    const PhotoPtr photo = app_.library().selected();
    // Both rails are updated whichever layout shows, so neither is stale after a switch.
    rail_->setState({.current = state.panel, .photo = photo});
    strip_->setState({.current = state.panel, .photo = photo, .panelOpen = state.compactPanelOpen});
    // The places are QPointers and read as null once their widget is destroyed; the frame then
    // stays where it is.
    QWidget *place = layout == HomeLayout::wide ? columnPlace_.data() : sheetPlace_.data();
    if (place && frame_->parentWidget() != place) {
        // Runs only when the layout has really changed, since the parent is compared first. Qt
        // hides a widget that gets a new parent, so show() has to follow the move.
        frame_->parentWidget()->layout()->removeWidget(frame_);
        place->layout()->addWidget(frame_);
        frame_->show();
    }
    frame_->setState(state.panel, photo);
}

} // namespace lumivare::ui
