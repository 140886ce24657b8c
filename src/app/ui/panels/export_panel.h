#pragma once
// The body of the export dialog: a quick export of the photos a batch action applies to, and the
// export settings (destination, size and naming, watermark, automatic export of new shots). It
// keeps no settings of its own: each control shows the export service and writes through it.

#include <QScrollArea>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lumivare {
class AppController;
class ExportService;
class Library;
} // namespace lumivare

namespace lumivare::ui {

class AdjustSlider;
class Segmented;
class SwitchRow;
class WatermarkPositionGrid;

class ExportPanel : public QScrollArea {
    Q_OBJECT
public:
    // The folder chooser with its confirm button text; none when cancelled.
    using ChooseFolder = std::function<QCoro::Task<std::optional<QString>>(QString confirmText)>;

    // The long sides offered, 0 for the original size.
    static constexpr int kSizes[] = {0, 4096, 3000, 2048, 1600, 1080};

    ExportPanel(AppController &app, ChooseFolder chooseFolder, QWidget *parent = nullptr);

    // Shows the service's and the library's state, in place.
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    QWidget *quickSection();
    QWidget *destinationSection();
    QWidget *formatSection();
    QWidget *watermarkSection();
    QWidget *tetherSection();
    void makeSliders();
    void restyle();
    void storePrefix();
    void storeWatermarkText();

    ExportService &exports_;
    Library &library_;
    ChooseFolder chooseFolder_;
    bool choosing_ = false;
    bool restyling_ = false;

    QPushButton *quick_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *error_ = nullptr;
    QLabel *folder_ = nullptr;
    QPushButton *change_ = nullptr;
    QPushButton *useDefault_ = nullptr;
    QComboBox *size_ = nullptr;
    Segmented *naming_ = nullptr;
    QWidget *prefixField_ = nullptr;
    QLineEdit *prefix_ = nullptr;
    SwitchRow *watermark_ = nullptr;
    QWidget *watermarkDetails_ = nullptr;
    QLineEdit *watermarkText_ = nullptr;
    WatermarkPositionGrid *position_ = nullptr;
    AdjustSlider *watermarkSize_ = nullptr;
    AdjustSlider *opacity_ = nullptr;
    SwitchRow *autoExport_ = nullptr;
};

} // namespace lumivare::ui
