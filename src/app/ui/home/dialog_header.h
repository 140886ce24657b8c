#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace lumivare::ui {

// The top row of the editor window's dialogs: an icon, the title and a close button ("Close").
class DialogHeader : public QWidget {
public:
    // title: English, shown translated.
    DialogHeader(char32_t codePoint, QString title, std::function<void()> onClose, QWidget *parent = nullptr);

    QPushButton *closeButton() const { return close_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    char32_t codePoint_;
    QString title_;
    QLabel *icon_;
    QLabel *titleLabel_;
    QPushButton *close_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
