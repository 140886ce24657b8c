#pragma once

#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class ModeCard;

// The first screen of a fresh install: asks whether the program opens into the selfbooth or
// the photo editor. A tap on a card chooses it (nothing stored yet); "Continue" stores the
// choice as the kiosk settings' start mode, and the start gate then shows the chosen screen.
class ModePickerPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardGap = 24;

    explicit ModePickerPage(AppController &controller, QWidget *parent = nullptr);

    const QString &chosen() const { return chosen_; }
    void choose(const QString &mode);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void restyle();
    void placeCards();
    void storeChoice();

    AppController &controller_;
    QString chosen_ = QStringLiteral("selfbooth");
    QScrollArea *scroll_;
    QLabel *heading_;
    QLabel *line_;
    QBoxLayout *cards_;
    ModeCard *selfbooth_;
    ModeCard *editor_;
    QPushButton *continue_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
