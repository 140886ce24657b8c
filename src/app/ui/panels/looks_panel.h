#pragma once

#include "base/clock.h"
#include "engine/thumbnails/thumbnail_cache.h"
#include "presets/preset.h"
#include "ui/panels/panel_frame.h"

#include <QList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QHBoxLayout;
class QScrollArea;

namespace lumivare {
class AppController;
class FilePicker;
} // namespace lumivare

namespace lumivare::ui {

class LookCard;
class LookControls;
class NoPhoto;

// The row of category chips over the looks: "All", then each category the store offers.
class CategoryBar : public QWidget {
public:
    static constexpr int kHeight = 44;

    CategoryBar(std::function<void(std::optional<PresetCategory>)> onChoose, QWidget *parent = nullptr);

    // Rebuilds the chips when the categories changed, else only marks the chosen one.
    void refresh(const QList<PresetCategory> &categories, std::optional<PresetCategory> chosen);

    // A mouse wheel turned over the row scrolls it sideways.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(std::optional<PresetCategory>)> onChoose_;
    QList<PresetCategory> shown_;
    bool built_ = false;
    QScrollArea *scroll_;
    QHBoxLayout *row_;
};

// The presets tool: every look of the store as a card rendered on the selected photo, filtered
// by category; a tap puts the look on the photo. Reads the library and the store afresh on each
// of their notifications and updates its widgets in place; the thumbnail cache and the chosen
// category live as long as the panel.
class LooksPanel : public QWidget {
    Q_OBJECT
public:
    // renderer: how the thumbnails are made (default: the engine's low-priority previews).
    LooksPanel(AppController &app, FilePicker &picker, Clock &clock = Clock::system(),
               ThumbnailCache::Renderer renderer = {}, QWidget *parent = nullptr);

    std::optional<PresetCategory> chosenCategory() const { return chosen_; }
    ThumbnailCache &cache() { return cache_; }

    // The panel as the frame's body for the presets tool.
    static PanelFrame::BodyMaker maker(FilePicker &picker, Clock &clock = Clock::system(),
                                       ThumbnailCache::Renderer renderer = {});

private:
    void choose(std::optional<PresetCategory> category);
    void refresh();
    void rebuildCards(const QList<std::optional<Preset>> &looks);

    AppController &app_;
    Clock &clock_;
    ThumbnailCache cache_;
    std::optional<PresetCategory> chosen_;
    CategoryBar *bar_;
    NoPhoto *noPhoto_;
    QWidget *content_;
    QWidget *grid_;
    QGridLayout *gridLayout_;
    QList<LookCard *> cards_;
    QStringList cardIds_;
    LookControls *controls_;
};

} // namespace lumivare::ui
