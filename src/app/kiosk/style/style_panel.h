#pragma once

#include "kiosk/style/style_views_host.h"

#include <QWidget>

#include <memory>

namespace lumivare {

class EventController;
class KioskController;
class StyleEditor;

// The in-session sheet "Filters & edits for the next photos", opaque over the whole shooting
// screen: a header row with its close button over the style editor (no new sample), with
// "Cancel" and "Apply to next photos".
class StylePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kActionHeight = 80;

    StylePanel(StyleViewsHost &host, StyleCaches caches, QWidget *parent = nullptr);
    StylePanel(KioskController &kiosk, StyleCaches caches, QWidget *parent = nullptr);
    StylePanel(EventController &event, StyleCaches caches, QWidget *parent = nullptr);
    ~StylePanel() override;

    StyleEditor *editor() const { return editor_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StylePanel(std::unique_ptr<StyleViewsHost> owned, StyleViewsHost *external, StyleCaches caches, QWidget *parent);

    std::unique_ptr<StyleViewsHost> owned_;
    StyleEditor *editor_ = nullptr;
};

} // namespace lumivare
