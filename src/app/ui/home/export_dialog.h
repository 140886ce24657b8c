#pragma once
// The editor window's export dialog: the dialog header over the export panel.

#include "ui/panels/export_panel.h"
#include "ui/widgets/modal_overlay.h"

#include <QCoro/QCoroTask>

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class DialogHeader;

class ExportDialog : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kWidth = 440, kHeight = 600;

    ExportDialog(AppController &app, ExportPanel::ChooseFolder chooseFolder, QWidget *parent = nullptr);

    DialogHeader *header() const { return header_; }
    ExportPanel *panel() const { return panel_; }

protected:
    // As tall as allowed, whatever the panel's sections need: the panel scrolls.
    int cardHeightFor(int width) const override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    DialogHeader *header_;
    QWidget *divider_;
    ExportPanel *panel_;
    bool restyling_ = false;
};

namespace home_page {

// Shows the export dialog over the screen's route stack; completes once it is closed.
QCoro::Task<> showExportDialog(QWidget *screen, AppController &app, ExportPanel::ChooseFolder chooseFolder);

} // namespace home_page

} // namespace lumivare::ui
