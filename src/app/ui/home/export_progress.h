#pragma once
// The top bar's export progress button ("topbar-progress") and the card it opens below itself
// ("topbar-progress-card"): progress, the last error and the way to the export folder.

#include <QFrame>
#include <QString>
#include <QToolButton>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

// A ring of done / total on a transparent square (a quarter arc while the total is unknown).
QPixmap progressRing(int done, int total, int size, const QColor &track, const QColor &fill, qreal ratio = 1);

class ExportProgressCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 280;

    ExportProgressCard(AppController &controller, std::function<void(const QString &)> openOnDesktop,
                       QWidget *parent = nullptr);
    void refresh();
    // Creates the export folder with its parents and hands it to the desktop; false without one.
    bool openExportFolder();

private:
    AppController &controller_;
    std::function<void(const QString &)> openOnDesktop_;
    QLabel *title_;
    QProgressBar *bar_;
    QLabel *count_;
    QLabel *error_;
    QPushButton *open_;
};

class ProgressButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kCardLeft = 120, kCardDown = 8;

    ProgressButton(AppController &controller, std::function<void(const QString &)> openOnDesktop,
                   QWidget *parent = nullptr);
    void refresh();
    // Opens the card, or closes it when open.
    void toggleCard();
    ExportProgressCard *card() const { return card_; }

private:
    AppController &controller_;
    ExportProgressCard *card_;
};

} // namespace lumivare::ui
