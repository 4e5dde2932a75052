/*
 * Declares the table model that lays out the letter screen's customer list as rows of tick,
 * customer and name, and the private block holding one pointer per control, grouped by the tab
 * page it sits on. The model keeps no rows of its own: it reads and writes the list it was given,
 * and views only hear of changes through its two notification calls. Every control pointer starts
 * as null.
 */
#pragma once
// The controls of the letter screen. Only the screen's own files include
// this; tests find the controls by their object names.

#include "letters/u_kundenbriefe.h"

#include <QAbstractTableModel>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;

namespace zelvano {

class DataGrid;
class DataSet;
class RadioGroup;
class RichTextEditor;

// The customer list for letters to several customers: "Wahl" (a tick),
// "Kunde", "Name" over the screen's list.
class TBriefKundenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    // Keeps a reference, not a copy: the list must outlive the model, and a change made straight
    // to the list reaches attached views only after neuLaden or zeileGeaendert is called.
    explicit TBriefKundenModell(QList<TBriefKunde>& kunden, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_kunden(kunden) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // After the list was replaced or ticks changed.
    void neuLaden();
    // Takes a row index into the referenced list, for when only that one row changed.
    void zeileGeaendert(int zeile);

private:
    // A reference member cannot be reseated, so the model stays bound to this one QList object; a
    // new customer list has to be assigned into that same object, not swapped for another one.
    QList<TBriefKunde>& m_kunden;
};

// Kept behind the screen's unique_ptr so that this header's widget classes stay out of the public
// header; the remembered values live in Zustand, not here.
struct Tfrm_kundenbriefe::Private {
    QTabWidget* pc_kundenbriefe = nullptr;

    // Page "Briefe schreiben"
    QWidget* ts_schreiben = nullptr;
    QLineEdit* ed_brieftitel = nullptr;
    QLabel* lbl_modus = nullptr;
    QPushButton* btn_neu = nullptr;
    QTabWidget* pc_empfaenger = nullptr;
    QLineEdit* ed_kunde = nullptr;
    QToolButton* btn_kunde = nullptr;
    QLabel* lbl_kundenname = nullptr;
    QLabel* lbl_strasse = nullptr;
    QLabel* lbl_plzort = nullptr;
    RichTextEditor* re_brief = nullptr;
    QCalendarWidget* cal_datum = nullptr;
    QPushButton* btn_drucken = nullptr;
    QPushButton* btn_vorschau = nullptr;
    QPushButton* btn_email = nullptr;
    QPushButton* btn_speichern = nullptr;
    QPushButton* btn_vorlageholen = nullptr;
    QLineEdit* ed_vorlagentitel = nullptr;
    QPushButton* btn_alsvorlage = nullptr;
    QComboBox* cb_kgr = nullptr;
    QLineEdit* ed_goto = nullptr;
    QTableView* gr_kunden = nullptr;
    TBriefKundenModell* m_kundenModell = nullptr;
    QPushButton* btn_allesauswaehlen = nullptr;
    QPushButton* btn_keinenauswaehlen = nullptr;

    // Page "Übersicht"
    QWidget* ts_uebersicht = nullptr;
    RadioGroup* rg_anzeigen = nullptr;
    DataSet* qry_briefe = nullptr;
    DataGrid* gr_briefe = nullptr;
    QPushButton* btn_textuebergeben = nullptr;
    QPushButton* btn_briefdrucken = nullptr;
    QPushButton* btn_briefvorschau = nullptr;
    QPushButton* btn_briefmailen = nullptr;
    QPushButton* btn_briefloeschen = nullptr;
    QPushButton* btn_aelterloeschen = nullptr;
    QLineEdit* ed_loeschdatum = nullptr;
    QListWidget* lb_vorlagen = nullptr;
    QPushButton* btn_vorlageloeschen = nullptr;

    // Page "Einstellungen"
    QWidget* ts_einstellungen = nullptr;
    QComboBox* cb_drucker = nullptr;
    QComboBox* cb_papier = nullptr;
    QComboBox* cb_zufuhr = nullptr;
    QSpinBox* ed_anzahl = nullptr;
    QLineEdit* ed_subject = nullptr;
    QPlainTextEdit* me_body = nullptr;
    QLineEdit* ed_bearbeiter = nullptr;
    QCheckBox* cb_firmenkopf = nullptr;
    QCheckBox* cb_kundendaten = nullptr;
    QCheckBox* cb_BearbeitervonLogin = nullptr;

    QPushButton* btn_hilfe = nullptr;
    QPushButton* btn_schliessen = nullptr;
};

} // namespace zelvano
