#pragma once
// "Texte erfassen": the dialog frm_texteerfassen, where the additional rich
// text of a position (Zusatztext1) is written, with the format bar and the
// list of text modules. The editor works on the current row of the
// document's local positions directly: typing and formatting change the
// row, a double click on a module replaces its text with the module's.
// "T E X T    Ü B E R G E B E N" and "Schliessen" both just close; the row
// is stored when it is next posted.

#include <QDialog>
#include <memory>

namespace zelvano {

class DataSet;

class Tfrm_texteerfassen : public QDialog {
    Q_OBJECT
public:
    // `positionen`: the document's local positions, with a current row.
    explicit Tfrm_texteerfassen(DataSet& positionen, QWidget* parent = nullptr);
    ~Tfrm_texteerfassen() override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Ui;
    void gr_bausteineDoppelklick();

    std::unique_ptr<Ui> ui;
    DataSet& m_positionen;
    DataSet* m_bausteine;
};

} // namespace zelvano
