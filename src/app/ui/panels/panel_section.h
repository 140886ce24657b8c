#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lumivare::ui {

// A titled group of a panel's controls that cannot be collapsed: the title (13 pt, semi-bold)
// with an optional text button at its right, the children stacked below, then a gap.
class PanelSection : public QWidget {
public:
    // title: English, shown translated. trailing: a text button the section takes, or nullptr.
    PanelSection(QString title, const QList<QWidget *> &children, QPushButton *trailing = nullptr,
                 QWidget *parent = nullptr);

    QVBoxLayout *body() const { return body_; }

private:
    void retranslate();

    QString title_;
    QLabel *titleLabel_;
    QVBoxLayout *body_;
};

// A line of explanatory text in the small body style, below a group of controls.
class PanelHint : public QWidget {
public:
    // text: English, shown translated.
    explicit PanelHint(QString text, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QString text_;
    QLabel *label_;
    bool restyling_ = false;
};

// A centred muted note filling a panel: "Select a photo to use this tool." in the frame,
// "Select a photo to preview looks on it." in the presets panel (NoPhoto).
class CentredNote : public QWidget {
public:
    CentredNote(QString text, QString objectName, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QString text_;
    QLabel *label_;
    bool restyling_ = false;
};

// The presets panel's placeholder without a photo.
class NoPhoto : public CentredNote {
public:
    explicit NoPhoto(QWidget *parent = nullptr);
};

} // namespace lumivare::ui
