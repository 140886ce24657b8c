#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace lumivare::ui {

// Stands where a screen of the studio shell will go until it exists: a plain page that says so.
class UnbuiltScreen : public QWidget {
    Q_OBJECT
public:
    // name: the objectName of the screen it stands for.
    explicit UnbuiltScreen(const QString &name, QWidget *parent = nullptr);

    // Puts what the screen already offers under its note (it takes ownership).
    void addBelow(QWidget *offer);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();

    QLabel *text_;
    QVBoxLayout *column_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
