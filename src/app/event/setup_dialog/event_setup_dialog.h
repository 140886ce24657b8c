#pragma once

#include "booth/slot_frame.h"
#include "cloud/studio_event.h"
#include "event/event_setup.h"
#include "event/frame_choice.h"
#include "ui/widgets/modal_overlay.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace lumivare {
class AppController;
class Clock;
class FilePicker;
class OnlineOrders;
class Preferences;
class PresetStore;
class PrintService;
class SlotFrameStore;
} // namespace lumivare

namespace lumivare::ui {

class BusyButton;
class BusySpinner;
class EventChosenRow;
class EventFrameTile;
class EventPrintPart;
class FlowLayout;
class StyleLevel;
class StylePick;

// What the dialog reads and writes.
struct EventSetupServices {
    PresetStore &presets;
    PrintService &printing;
    SlotFrameStore &frames;
    OnlineOrders &online;
    Preferences &preferences;
    FilePicker &files;
    Clock &clock;
};
EventSetupServices eventSetupServices(AppController &controller, FilePicker &files);

struct EventSetupResult {
    StudioEvent event;
    EventSetup setup;
};

// The dialog in which the staff create a party event: its name, the frames guests may print
// with, the filter and retouch of every shot and the print settings with an optional limit. A
// start creates the event at the studio backend and closes the dialog with the event and its
// setup; the close button closes it with nothing. At most 720 x 780; the middle scrolls.
class EventSetupDialog : public ModalOverlay {
    Q_OBJECT
public:
    explicit EventSetupDialog(EventSetupServices services, QWidget *parent = nullptr);
    ~EventSetupDialog() override;

    const std::optional<EventSetupResult> &result() const { return result_; }
    bool isStarting() const { return starting_; }
    // The studio's frames (or their failure) have arrived.
    bool studioFramesLoaded() const { return studio_.has_value(); }
    // Starts the event as the start button does.
    void start();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    int cardHeightFor(int width) const override;

private:
    void build();
    QWidget *buildFramesSection(QWidget *parent);
    QWidget *buildFiltersSection(QWidget *parent);
    void refresh();
    void refreshFrames();
    void refreshChosen();
    void refreshLooks();
    void retranslate();
    void setError(std::optional<QString> error);
    void setChosen(QList<FrameChoice> chosen);
    void toggle(const FrameChoice &frame);
    bool shown() const;

    static QCoro::Task<> loadStudioFrames(QPointer<EventSetupDialog> self);
    static QCoro::Task<> loadLocalFrames(QPointer<EventSetupDialog> self);
    static QCoro::Task<> addLocalFrame(QPointer<EventSetupDialog> self);
    static QCoro::Task<> removeLocalFrame(QPointer<EventSetupDialog> self, SlotFrame frame);
    static QCoro::Task<> runStart(QPointer<EventSetupDialog> self);

    EventSetupServices services_;

    // The dialog's state.
    QList<FrameChoice> chosen_;
    std::optional<QList<SlotFrame>> studio_;
    std::optional<QString> studioError_;
    QList<SlotFrame> local_;
    QStringList recent_;
    QString lookId_;
    double lookStrength_ = 1;
    QMap<QString, double> beauty_;
    bool adding_ = false;
    bool starting_ = false;
    std::optional<QString> error_;
    QString filter_ = QStringLiteral("all");
    bool closed_ = false;
    std::optional<EventSetupResult> result_;

    // The widgets.
    QLabel *title_ = nullptr;
    QToolButton *close_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *content_ = nullptr;
    QLabel *driveLine_ = nullptr;
    QLabel *nameLabel_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLabel *framesTitle_ = nullptr;
    QLabel *framesChosen_ = nullptr;
    BusyButton *add_ = nullptr;
    QWidget *filterArea_ = nullptr;
    FlowLayout *filterFlow_ = nullptr;
    QMap<QString, StylePick *> filterChips_;
    QLineEdit *search_ = nullptr;
    QToolButton *clearSearch_ = nullptr;
    QWidget *rowBox_ = nullptr;
    BusySpinner *rowRing_ = nullptr;
    QLabel *noMatch_ = nullptr;
    QScrollArea *row_ = nullptr;
    QHBoxLayout *rowLine_ = nullptr;
    QMap<QString, EventFrameTile *> tiles_;
    QWidget *retryNote_ = nullptr;
    QLabel *retryText_ = nullptr;
    QPushButton *retry_ = nullptr;
    QWidget *chosenList_ = nullptr;
    QLabel *chosenTitle_ = nullptr;
    QVBoxLayout *chosenRows_ = nullptr;
    QList<EventChosenRow *> rows_;
    QStringList rowKeys_;
    QLabel *filtersTitle_ = nullptr;
    QLabel *filtersLine_ = nullptr;
    QWidget *lookArea_ = nullptr;
    FlowLayout *lookFlow_ = nullptr;
    StylePick *original_ = nullptr;
    QMap<QString, StylePick *> lookChips_;
    StyleLevel *strength_ = nullptr;
    QLabel *beautyTitle_ = nullptr;
    QList<StyleLevel *> beautyLevels_;
    EventPrintPart *print_ = nullptr;
    QLabel *errorLine_ = nullptr;
    BusyButton *start_ = nullptr;
    bool restyling_ = false;
};

// Opens the dialog over the screen's routes; completes when it closes, with the started event
// and its setup, or with nothing when it was closed.
QCoro::Task<std::optional<EventSetupResult>> showEventSetupDialog(QWidget *screen, EventSetupServices services);

} // namespace lumivare::ui
