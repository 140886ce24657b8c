#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumivare {
class PrintService;
}

namespace lumivare::ui {

class DropDownButton;
class SwitchRow;

// The printing part of the event setup: the summary row ("event-print-settings") that folds the
// settings open, and the settings themselves: the event's print limit, the printer, the paper,
// the copies and the print dialog switch. These are the app's own print settings: every change
// goes to the print service at once, and every notification of the service shows them again.
class EventPrintPart : public QWidget {
    Q_OBJECT
public:
    explicit EventPrintPart(PrintService &printing, QWidget *parent = nullptr);

    QLineEdit *limitField() const { return limit_; }
    bool isOpen() const { return open_; }
    // The summary of the stored settings and of the limit text.
    QString summary() const;
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    void toggleOpen();
    bool hasPrinter() const;

    PrintService &printing_;
    bool open_ = false;
    QWidget *row_;
    QLabel *rowIcon_;
    QLabel *rowTitle_;
    QLabel *summary_;
    QPushButton *openButton_;
    QWidget *settings_;
    QLabel *limitLabel_;
    QLineEdit *limit_;
    QLabel *limitHint_;
    QLabel *printerIcon_;
    QLabel *printerName_;
    QPushButton *printer_;
    QLabel *paperLabel_;
    DropDownButton *paper_;
    QPushButton *fewer_;
    QLabel *copies_;
    QPushButton *more_;
    SwitchRow *dialog_;
    bool restyling_ = false;
};

} // namespace lumivare::ui
