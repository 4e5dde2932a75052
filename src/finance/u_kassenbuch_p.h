#pragma once
// The inside of the cash book: its widgets, data sets and the state its
// handlers share. Only the screen's own sources include this; tests reach
// the controls by their object names.

#include "finance/u_kassenbuch.h"

#include <QDate>
#include <QList>

class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class FieldStyle;

// One of the two entry forms ("pn_einnahme", "pn_ausgabe"); the fields
// carry the suffix "_e" or "_a".
struct KassenbuchFormular {
    QGroupBox* panel = nullptr;
    QComboBox* cb_vorgang = nullptr;
    QDateEdit* ed_datum = nullptr;
    QPlainTextEdit* me_buchungstext = nullptr;
    QComboBox* cb_mwst = nullptr;
    QComboBox* cb_konto = nullptr;
    QLineEdit* ed_betrag = nullptr; // "ed_einnahme" / "ed_ausgabe"
    QComboBox* cb_zahlungsart = nullptr;
    QLabel* lbl_auszugsnummer = nullptr;
    QLineEdit* ed_auszugsnummer = nullptr;
    QLineEdit* ed_periode = nullptr;
    QLineEdit* ed_rechnungsnummer = nullptr;
};

// A text field holding a number of the current entry; read and written by
// the screen itself, so that a bad number is refused when saving instead of
// reaching the database as text.
struct Zahlenfeld {
    QLineEdit* feld;
    QString spalte;
    QString beschriftung;
    bool betrag; // an amount with two decimals; otherwise a whole number or empty
};

struct Tfrm_kassenbuch::Private {
    // Builds the tabs, forms, chart, list and bars into `fenster`.
    void aufbauen(QDialog* fenster);
    KassenbuchFormular formularBauen(QWidget* eltern, Buchungsart art);

    DataSet* qry_kassenbuch = nullptr;

    QTabWidget* pc_kassenbuch = nullptr;
    QWidget* ts_erfassung = nullptr;
    QWidget* ts_einstellungen = nullptr;

    // Tab "Erfassung"
    QPushButton* btn_neue_einnahme = nullptr;
    QPushButton* btn_neue_ausgabe = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_loeschen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
    KassenbuchFormular einnahme;
    KassenbuchFormular ausgabe;
    QChartView* ch_statistik = nullptr;
    QComboBox* cb_jahr = nullptr;
    DataGrid* gr_kassenbuch = nullptr;
    QPushButton* btn_alle = nullptr;
    QDateEdit* ed_vondatum = nullptr;
    QDateEdit* ed_bisdatum = nullptr;
    QPushButton* btn_anzeigen = nullptr;
    QPushButton* btn_export = nullptr;
    QPushButton* btn_summen = nullptr;
    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_schliessen = nullptr;

    // Tab "Einstellungen"
    QLineEdit* ed_wirtschaftsjahr = nullptr;
    QPlainTextEdit* me_konten_ausgaben = nullptr;
    QPlainTextEdit* me_konten_einnahmen = nullptr;
    QPlainTextEdit* me_zahlungsarten = nullptr;
    QLineEdit* ed_bezeichnung_auszugsnummer = nullptr;

    FieldBinder* binder = nullptr;
    FieldStyle* feldstil = nullptr;
    QList<Zahlenfeld> zahlenfelder;

    // Opened on a show the program asked for.
    bool offen = false;
    // The number drawn when the pending entry was started.
    std::optional<int> gezogeneNummer;
    // Numbers typed into the pending entry and not yet taken over.
    bool zahlenGeaendert = false;
    bool zahlenLaden = false;
};

} // namespace zelvano
