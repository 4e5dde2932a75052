#pragma once
// The export dialog every list shares: choose a format and a file, export
// with a progress bar. The rows come as an ExportTabelle.

#include "platform/export.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QLabel;

namespace zelvano {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportDialog(ExportTabelle tabelle, QWidget* parent = nullptr);

    ExportFormat format() const;
    void setFormat(ExportFormat f);
    QString datei() const;
    void setDatei(const QString& pfad);

    // Runs the export with the chosen format and file; shows the outcome.
    // Returns true when it was written.
    bool btn_exportierenClick();
    void btn_dateiClick();

private:
    void formatGewechselt();

    ExportTabelle m_tabelle;
    QButtonGroup* m_formate;
    QLineEdit* ed_datei;
    QPushButton* btn_datei;
    QPushButton* btn_exportieren;
    QPushButton* btn_abbrechen;
    QProgressBar* pb_fortschritt;
    QLabel* lbl_zeilen;
};

} // namespace zelvano
