#pragma once
// "Ausgaben" of the plan window: the trip's cash-book entries, read only,
// with the tax each amount contains and the sums below. "Einzahlung in
// Kasse" and "Auszahlung Kasse" start an income or expense of the trip in
// a cash book beside the plan window; the list follows whenever any cash
// book closes.

#include <QWidget>

class QPushButton;

namespace zelvano {

class DataGrid;
class DataSet;

class TVorgangsausgabenSeite : public QWidget {
    Q_OBJECT
public:
    // Opens the list of the trip at once. Needs dm_datenbank.
    TVorgangsausgabenSeite(int idVg, QWidget* parent = nullptr);
    ~TVorgangsausgabenSeite() override;

    DataSet* ausgaben() const { return m_ausgaben; }

    // Reads the list and its sums again, on the entry shown before.
    void neuLesen();

private:
    void buchen(bool einnahme);

    int m_vorgang;
    int m_kassenbuchHaken = 0;
    DataSet* m_ausgaben;
    DataGrid* gr_ausgaben;
    QPushButton* btn_einzahlung;
    QPushButton* btn_auszahlung;
};

} // namespace zelvano
