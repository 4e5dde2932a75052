#pragma once
// The tab "Textbausteine" of the document form: the text modules that the
// additional text of a position can take over. A list of the modules (the
// name is typed into it), beside it the module's rich text with the format
// bar and bullets, the buttons "neuer Baustein", "Übernehmen", "Baustein
// löschen", "Abbrechen" and a navigator. The table is open only while the
// tab is shown.

#include <QWidget>
#include <memory>

namespace zelvano {

class DataSet;

class TTextbausteine : public QWidget {
    Q_OBJECT
public:
    // Needs dm_datenbank.
    explicit TTextbausteine(QWidget* parent = nullptr);
    ~TTextbausteine() override;

    // The tab was selected: the modules are read.
    void oeffnen();
    // Another tab was selected or the form closes: a pending edit is stored
    // (refused, it is discarded after the message) and the table closed.
    void schliessen();

private:
    struct Ui;
    bool speichern();
    void btn_neuClick();
    void btn_uebernehmenClick();
    void btn_loeschenClick();
    void btn_abbrechenClick();

    std::unique_ptr<Ui> ui;
    DataSet* m_bausteine;
};

} // namespace zelvano
