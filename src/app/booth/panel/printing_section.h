#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace lumivare {
class AppController;
}

namespace lumivare::ui {

class SwitchRow;

// "Printing": paper ("booth-print-size"), copies, the printer, automatic printing of strips
// ("booth-auto-print"), printing the selected photo and the print service's last error.
class PrintingSection : public QWidget {
public:
    PrintingSection(AppController &app, QWidget *parent = nullptr);

    void refresh();

private:
    QCoro::Task<> printSelected();

    AppController &app_;
    QLabel *paperTitle_;
    QComboBox *size_;
    QToolButton *fewer_;
    QLabel *copies_;
    QToolButton *more_;
    QLabel *printer_;
    QPushButton *choose_;
    SwitchRow *autoPrint_;
    QPushButton *print_;
    QLabel *error_;
};

} // namespace lumivare::ui
