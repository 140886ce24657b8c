#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;

namespace lumivare::ui {

// One start mode to pick on the mode picker: a card with a radio mark, a title, a text and
// bullet lines. The whole card takes the tap; a chosen card wears the accent border. Texts are
// the English ones, translated on every retranslate.
class ModeCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;
    static constexpr int kMinHeight = 250;

    ModeCard(QString mode, QString title, QString text, QStringList bullets, QWidget *parent = nullptr);

    const QString &mode() const { return mode_; }
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }

    void retranslate();
    // Fonts and colours from the theme in force.
    void restyle();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mode_;
    QString title_;
    QString text_;
    QStringList bullets_;
    bool chosen_ = false;
    QWidget *radio_;
    QLabel *titleLabel_;
    QLabel *textLabel_;
    QList<QLabel *> bulletLabels_;
};

} // namespace lumivare::ui
