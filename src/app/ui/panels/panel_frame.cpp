/*
 * Stacks a header, the body of the current tool and, for some tools, the action row. Bodies come
 * from makers registered per panel; rebuild replaces body and action row when the tool, photo or
 * current maker changes, while refresh only updates the header and the actions. Library and
 * language notifications take the lighter path, so the body widget survives them.
 */
#include "ui/panels/panel_frame.h"

#include "booth/panel/booth_panel.h"
#include "controller/app_controller.h"
#include "l10n/language.h"
#include "library/library.h"
#include "ui/panels/panel_actions.h"
#include "ui/panels/panel_header.h"
#include "ui/panels/panel_reset.h"
#include "ui/panels/panel_section.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lumivare::ui {

namespace {

bool opensWithoutPhoto(StudioPanel panel)
{
    return panel == StudioPanel::looks || panel == StudioPanel::camera || panel == StudioPanel::booth;
}

bool hasActionRow(StudioPanel panel)
{
    return panel != StudioPanel::liquify && panel != StudioPanel::idPhoto && panel != StudioPanel::camera &&
           panel != StudioPanel::booth;
}

} // namespace

PanelFrame::PanelFrame(AppController &app, Clock &clock, QWidget *parent)
    : QWidget(parent), app_(app), clock_(clock), column_(new QVBoxLayout(this)), header_(new PanelHeader(this))
{
    setObjectName(QStringLiteral("panel-frame"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(header_);
    // A default for the booth; setBodyMaker can replace it like any other.
    makers_[static_cast<size_t>(StudioPanel::booth)] = [](AppController &host, const PhotoPtr &, QWidget *into) {
        return new BoothPanel(host, {}, into);
    };
    connect(&app_.library(), &Library::changed, this, &PanelFrame::refresh);
    connect(&l10n::Language::instance(), &l10n::Language::changed, this, &PanelFrame::refresh);
    // Comes last because it looks up makers_ and fills the column under the header.
    rebuild();
}

void PanelFrame::setBodyMaker(StudioPanel panel, BodyMaker maker)
{
    makers_[static_cast<size_t>(panel)] = std::move(maker);
    // A maker for a tool that is not showing is only stored and used when that tool is opened.
    if (panel == current_)
        rebuild();
}

void PanelFrame::setState(StudioPanel current, PhotoPtr photo)
{
    // Compared before the members are overwritten. An unchanged state keeps the body, and with it
    // the scroll position.
    const bool changed = current != current_ || photo != photo_;
    current_ = current;
    photo_ = std::move(photo);
    if (changed)
        rebuild();
    else
        refresh();
}

void PanelFrame::rebuild()
{
    if (body_) {
        column_->removeWidget(body_);
        body_->hide();
        // Deferred, since a signal from inside the body can be what led to this rebuild.
        body_->deleteLater();
        body_ = nullptr;
    }
    if (actions_) {
        column_->removeWidget(actions_);
        actions_->hide();
        actions_->deleteLater();
        actions_ = nullptr;
    }
    // The missing photo is handled before the makers are consulted, so makers of the other tools
    // are called only with a photo.
    if (!photo_ && !opensWithoutPhoto(current_)) {
        body_ =
            new CentredNote(QStringLiteral("Select a photo to use this tool."), QStringLiteral("panel-no-photo"), this);
    } else if (const BodyMaker &maker = makers_[static_cast<size_t>(current_)]) {
        body_ = maker(app_, photo_, this);
    }
    // Covers both a tool without a maker and a maker that returned null, so the code below can
    // rely on a body.
    if (!body_) {
        body_ = new QWidget(this);
        body_->setObjectName(QStringLiteral("panel-empty-body"));
    }
    // A long panel scrolls inside the column instead of squeezing its controls, unless it
    // scrolls by itself (the booth panel).
    if (!body_->findChild<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("panel-body-scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        body_->setAutoFillBackground(false);
        // The scroll area becomes the body's parent, and body_ then points to it, so the next
        // rebuild removes both by deleting the outer one.
        scroll->setWidget(body_);
        body_ = scroll;
    }
    // The stretch gives the body the spare height and keeps the action row at the bottom.
    column_->addWidget(body_, 1);
    if (photo_ && hasActionRow(current_)) {
        actions_ = new PanelActions(app_, photo_, clock_, this);
        column_->addWidget(actions_);
    }
    refresh();
}

bool PanelFrame::offersReset() const
{
    // The eraser and liquify tools offer no reset here, whatever the photo carries.
    if (!photo_ || current_ == StudioPanel::eraser || current_ == StudioPanel::liquify)
        return false;
    return isActiveOn(current_, *photo_, false);
}

void PanelFrame::refresh()
{
    // An empty function stands for no reset. This is worked out again on each library change, so
    // the offer follows the edits.
    header_->setContent(studioPanelLabel(current_),
                        offersReset() ? std::function<void()>([this] { resetCurrent(); }) : std::function<void()>());
    if (actions_)
        actions_->refresh();
}

void PanelFrame::resetCurrent()
{
    // The header's callback runs later, so the photo is checked again at that moment.
    if (photo_)
        resetPanel(app_.library(), *photo_, current_);
}

} // namespace lumivare::ui
