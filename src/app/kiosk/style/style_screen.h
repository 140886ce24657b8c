#pragma once

#include "kiosk/style/kiosk_style_views.h"
#include "kiosk/style/style_views_host.h"

#include <QWidget>

namespace lumivare {

class KioskController;
class KioskHeader;
class StyleEditor;

// The kiosk's style step: the header with the steps and the time left over the style editor on
// the sample shot, with "New sample photo" and "Start shooting".
class StyleScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kActionHeight = 80;

    StyleScreen(KioskController &kiosk, StyleCaches caches, QWidget *parent = nullptr);

    StyleEditor *editor() const { return editor_; }
    KioskHeader *header() const { return header_; }

private:
    KioskController &kiosk_;
    KioskStyleViews host_;
    KioskHeader *header_;
    StyleEditor *editor_;
};

} // namespace lumivare
