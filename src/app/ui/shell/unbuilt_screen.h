#pragma once

#include <QWidget>

class QLabel;

namespace lumivare::ui {

// Stands where a screen of the studio shell will go until it exists: a plain page that says so.
class UnbuiltScreen : public QWidget {
    Q_OBJECT
public:
    // name: the objectName of the screen it stands for.
    explicit UnbuiltScreen(const QString &name, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QLabel *text_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
