/*
 * The settings dialog. binde ties each settings widget to a key of TEinstellungen: it queues a
 * loader and connects a change handler that writes the widget's value back. oeffnen runs the
 * loaders with zustand.laedt set, so those handlers ignore the programmatic changes, then fills
 * the printer lists and opens the current company's row. A FieldBinder ties the company fields to
 * that row, except IBAN and BIC, which are checked when left. Closing posts the row, closes both
 * data sets and saves the settings. The screen also hosts the SQL monitor, the backup and the
 * clearing of data.
 */
#include "core/u_einstellungen_p.h"
#include "platform/formhelpers.h"

#include "core/bankverbindung.h"
#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/pfade.h"
#include "core/sicherung.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/druckerausstattung.h"
#include "platform/exportdialog.h"
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/radiogroup.h"
#include "platform/richtexteditor.h"
#include "platform/seams.h"
#include "platform/toggleswitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <stdexcept>

namespace zelvano {

// Points at the first dialog built while none is registered; that dialog's destructor clears it
// again.
Tfrm_einstellungen* frm_einstellungen = nullptr;

namespace {

TEinstellungen& E() { return TEinstellungen::instanz(); }

const QString kDrucker = QStringLiteral("cb_drucker_re.Text");
const QString kPapier = QStringLiteral("cb_papier_re.Text");
const QString kZufuhr = QStringLiteral("cb_zufuhr_re.Text");
const QString kPdfAblage = QStringLiteral("ed_pdf_ablage_faktura.Text");

// Selects a text in a list; a value the list does not offer (a printer
// that is gone, a paper of another printer) stays shown rather than lost.
void comboSetzen(QComboBox* c, const QString& text) {
    // The match is exact and case-sensitive. A stored printer missing from the list is appended
    // and selected. An empty text finds nothing and leaves index -1, so no entry is selected.
    int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 && !text.isEmpty()) {
        c->addItem(text);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

// Empty text gives no lines rather than one empty line; "a\nb" gives two.
QStringList alsZeilen(const QString& text) { return text.isEmpty() ? QStringList() : text.split(u'\n'); }

// The SQL monitor's work: a statement the engine refuses is shown as
// "SQL Error " and the engine's message.
template <typename Arbeit>
bool sqlAbfangen(QWidget* fenster, Arbeit&& arbeit) {
    // A DbError becomes a Fehler with the "SQL Error " prefix, which abfangen then shows; other
    // failures pass through unchanged. The result is abfangen's, which the buttons read as
    // success.
    return abfangen(fenster, [&] {
        try {
            arbeit();
        } catch (const DbError& e) {
            throw Fehler(QStringLiteral("SQL Error ") + e.message());
        }
    });
}

} // namespace

Tfrm_einstellungen::Tfrm_einstellungen(QWidget* parent)
    : QDialog(parent), d(std::make_unique<Tfrm_einstellungenPrivate>()) {
    setObjectName(QStringLiteral("frm_einstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    // Without the data module there is no connection for the data sets, so construction stops
    // before any widget is made.
    if (!dm_datenbank)
        throw std::logic_error("frm_einstellungen needs dm_datenbank");
    Connection& db = dm_datenbank->Datenbank_Verbindung;
    d->tbl_firmenstamm = new DataSet(db, this);
    d->tbl_firmenstamm->setObjectName(QStringLiteral("tbl_firmenstamm"));
    // The company number :pfirma is set at each opening from the session's current company.
    d->tbl_firmenstamm->setSql(QStringLiteral("select * from Firmenstamm where Firma =:pfirma"));
    d->qry_ausfuehren = new DataSet(db, this);
    d->qry_ausfuehren->setObjectName(QStringLiteral("qry_ausfuehren"));

    // The widgets must exist before the bindings below take their pointers.
    d->aufbauen(this);

    // Stored settings
    d->binde(d->ed_anzahl_re, QStringLiteral("ed_anzahl_re.Value"));
    d->binde(d->ed_pdf_ablage_faktura, kPdfAblage);
    d->binde(d->cb_buslistepdfoeffnen, QStringLiteral("cb_buslistepdfoeffnen.Checked"));
    d->binde(d->ed_subject_re, QStringLiteral("ed_subject_re.Text"));
    d->binde(d->me_body_re, QStringLiteral("me_body_re.Lines"));
    d->binde(d->ed_waehrung, QStringLiteral("ed_waehrung.Text"));
    d->binde(d->ed_periode_re, QStringLiteral("ed_periode_re.Text"));
    d->binde(d->ed_periode_an, QStringLiteral("ed_periode_an.Text"));
    d->binde(d->me_laender, QStringLiteral("me_laender.Lines"));
    d->binde(d->ed_mwst_a, QStringLiteral("ed_mwst_a.Text"));
    d->binde(d->ed_mwst_b, QStringLiteral("ed_mwst_b.Text"));
    d->binde(d->ed_mwst_c, QStringLiteral("ed_mwst_c.Text"));
    d->binde(d->ed_mwst_d, QStringLiteral("ed_mwst_d.Text"));
    d->binde(d->ed_subject_an, QStringLiteral("ed_subject_an.Text"));
    d->binde(d->me_body_an, QStringLiteral("me_body_an.Lines"));
    d->binde(d->re_kopftextvorschlag_an, QStringLiteral("re_kopftextvorschlag_an.Lines"));
    d->binde(d->re_fusstextvorschlag_an, QStringLiteral("re_fusstextvorschlag_an.Lines"));
    d->binde(d->ed_subject_kb, QStringLiteral("ed_subject_kb.Text"));
    d->binde(d->me_body_kb, QStringLiteral("me_body_kb.Lines"));
    d->binde(d->ed_gutschrifttext_re, QStringLiteral("ed_gutschrifttext_re.Text"));
    d->binde(d->ed_ueberschriftartikel, QStringLiteral("ed_ueberschriftartikel.Text"));
    d->binde(d->ed_ueberschriftartikelbezeichnung, QStringLiteral("ed_ueberschriftartikelbezeichnung.Text"));
    // The connection settings are bound like the others; whether a key survives a restart is left
    // to TEinstellungen.
    d->binde(d->sw_client_server, QStringLiteral("sw_client_server.StateOn"));
    d->binde(d->ed_servername, QStringLiteral("ed_servername.Text"));
    d->binde(d->ed_benutzer, QStringLiteral("ed_benutzer.Text"));
    d->binde(d->ed_passwort, QStringLiteral("ed_passwort.Text"));
    d->binde(d->rg_sqlserverauthentifizierung, QStringLiteral("rg_sqlserverauthentifizierung.ItemIndex"));
    d->binde(d->ed_connection, QStringLiteral("ed_connection.Text"));
    d->binde(d->ed_netzlaufwerkordner, QStringLiteral("ed_netzlaufwerkordner.Text"));
    d->binde(d->rg_mehrbenutzer_access, QStringLiteral("rg_mehrbenutzer_access.ItemIndex"));
    d->binde(d->ed_sicherungsort, QStringLiteral("ed_sicherungsort.Text"));
    d->binde(d->me_befehl, QStringLiteral("me_befehl.Lines"));
    // Values of this run only
    d->binde(d->cb_rappenrundung, QStringLiteral("cb_rappenrundung.Checked"));
    d->binde(d->cb_bildeinszueins, QStringLiteral("cb_bildeinszueins.Checked"));
    d->binde(d->cb_firmenkopf_re, QStringLiteral("cb_firmenkopf_re.Checked"));
    d->binde(d->cb_gsmtpvoranstellen, QStringLiteral("cb_gsmtpvoranstellen.Checked"));
    d->binde(d->re_kopftextvorschlag_re, QStringLiteral("re_kopftextvorschlag_re.Lines"));
    d->binde(d->re_fusstextvorschlag_re, QStringLiteral("re_fusstextvorschlag_re.Lines"));

    // The printer fields: another printer offers other papers and bins.
    connect(d->cb_drucker_re, &QComboBox::currentIndexChanged, this, [this] {
        if (!d->zustand.laedt)
            cb_drucker_reChange();
    });
    // A new paper or bin stores all three printer values together.
    for (QComboBox* c : {d->cb_papier_re, d->cb_zufuhr_re})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!d->zustand.laedt)
                druckerSpeichern();
        });

    // IBAN and BIC have no column binding; their exit handlers check them before they reach the
    // row.
    d->firmenBinder = new FieldBinder(d->tbl_firmenstamm, this);
    d->firmenBinder->bind(d->ed_name_fi, QStringLiteral("Name_FI"));
    d->firmenBinder->bind(d->ed_uidnummer_fi, QStringLiteral("UIDNummer_FI"));
    d->firmenBinder->bind(d->re_anschrift_fi->editor(), QStringLiteral("Anschrift_FI"));
    for (int i = 0; i < 4; ++i)
        d->firmenBinder->bind(d->re_fusstext[i]->editor(), QStringLiteral("Fusstext%1").arg(i + 1));
    d->firmenBinder->bind(d->ed_logopfad, QStringLiteral("LogoPfad"));
    // Opening the row or moving to another one enables the company fields and shows that row's
    // account; closing only disables them.
    connect(d->tbl_firmenstamm, &DataSet::opened, this, [this] {
        firmendatenFreigeben();
        bankdatenLaden();
    });
    connect(d->tbl_firmenstamm, &DataSet::closed, this, [this] { firmendatenFreigeben(); });
    connect(d->tbl_firmenstamm, &DataSet::currentChanged, this, [this] {
        firmendatenFreigeben();
        bankdatenLaden();
    });
    connect(d->ed_iban_fi, &QLineEdit::editingFinished, this, [this] { ed_iban_fiExit(); });
    connect(d->ed_bic_fi, &QLineEdit::editingFinished, this, [this] { ed_bic_fiExit(); });
    // The row is not open yet, so the company fields start disabled.
    firmendatenFreigeben();

    d->gr_sqlmonitor->setDataSet(d->qry_ausfuehren);
    connect(d->gr_sqlmonitor, &DataGrid::editFailed, this,
            [this](const QString& meldung) { seam::error(QStringLiteral("SQL Error ") + meldung, this); });
    // The grid's editing follows the checkbox at once; the run buttons apply it again before each
    // statement.
    connect(d->cb_daten_veraenderbar, &QCheckBox::toggled, this, [this](bool an) { d->gr_sqlmonitor->setEditable(an); });

    connect(d->btn_logopfad, &QPushButton::clicked, this, [this] { btn_logopfadClick(); });
    connect(d->btn_sichern, &QPushButton::clicked, this, [this] { btn_sichernClick(); });
    connect(d->btn_select_ausfuehren, &QPushButton::clicked, this, [this] { btn_select_ausfuehrenClick(); });
    connect(d->btn_update_ausfuehren, &QPushButton::clicked, this, [this] { btn_update_ausfuehrenClick(); });
    connect(d->btn_export, &QPushButton::clicked, this, [this] { btn_exportClick(); });
    connect(d->btn_rechnungen_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Rechnungen); });
    connect(d->btn_vorgaenge_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Vorgaenge); });
    connect(d->btn_kunden_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Kunden); });
    connect(d->btn_artikel_loeschen, &QPushButton::clicked, this, [this] { leerenClick(Leerung::Artikel); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Einstellungen);

    // The focus colour is set again at each opening, since the session's colour may have changed
    // in the meantime.
    d->feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);

    if (!frm_einstellungen)
        frm_einstellungen = this;
}

Tfrm_einstellungen::~Tfrm_einstellungen() {
    if (frm_einstellungen == this)
        frm_einstellungen = nullptr;
    handlerTrennen(this);
}

// ---------------------------------------------------------------- bindings

void Tfrm_einstellungenPrivate::binde(QLineEdit* e, const QString& key) {
    // Whether a key is checked is decided once per field, not at each keystroke.
    const bool geprueft = TEinstellungen::wirdGeprueft(key);
    laden << [this, e, key, geprueft] {
        e->setText(E().text(key));
        // The loaded value is the first fallback that a bad entry returns to.
        if (geprueft)
            guteWerte.insert(e, e->text());
    };
    // A VAT rate or a period reaches the settings only in a good form; the
    // value the field held before the user began typing is kept to go back
    // to.
    QObject::connect(e, &QLineEdit::textChanged, fenster, [this, e, key, geprueft] {
        if (zustand.laedt)
            return;
        if (geprueft) {
            // Text that fails the check is not written, but a good partial entry is: typing a VAT
            // rate of "19" writes "1" and then "19".
            if (!TEinstellungen::pruefen(key, e->text()).isEmpty())
                return;
            // A change made while the field lacks the focus, such as the program setting it,
            // becomes the new fallback.
            if (!e->hasFocus())
                guteWerte.insert(e, e->text());
        }
        E().setWert(key, e->text());
    });
    if (geprueft)
        QObject::connect(e, &QLineEdit::editingFinished, fenster, [this, e, key] { feldPruefen(e, key); });
}

void Tfrm_einstellungenPrivate::feldPruefen(QLineEdit* e, const QString& key) {
    const QString fehler = TEinstellungen::pruefen(key, e->text());
    if (fehler.isEmpty()) {
        guteWerte.insert(e, e->text());
        return;
    }
    // Back to the last good value before the box takes the focus.
    e->setText(guteWerte.value(e, E().text(key)));
    seam::warning(fehler, fenster);
}

void Tfrm_einstellungenPrivate::binde(QPlainTextEdit* e, const QString& key) {
    // The stored lines are shown one per line.
    laden << [e, key] { e->setPlainText(E().zeilen(key).join(u'\n')); };
    QObject::connect(e, &QPlainTextEdit::textChanged, fenster, [this, e, key] {
        // Each edit stores the whole text, split into lines.
        if (!zustand.laedt)
            E().setWert(key, alsZeilen(e->toPlainText()));
    });
}

void Tfrm_einstellungenPrivate::binde(QCheckBox* e, const QString& key) {
    laden << [e, key] { e->setChecked(E().wert(key).toBool()); };
    QObject::connect(e, &QCheckBox::toggled, fenster, [this, key](bool an) {
        if (!zustand.laedt)
            E().setWert(key, an);
    });
}

void Tfrm_einstellungenPrivate::binde(QSpinBox* e, const QString& key) {
    laden << [e, key] { e->setValue(E().wert(key).toInt()); };
    QObject::connect(e, &QSpinBox::valueChanged, fenster, [this, key](int v) {
        if (!zustand.laedt)
            E().setWert(key, v);
    });
}

void Tfrm_einstellungenPrivate::binde(QComboBox* e, const QString& key) {
    // The stored text is set as the edit text, so it need not be one of the list's entries.
    laden << [e, key] { e->setEditText(E().text(key)); };
    QObject::connect(e, &QComboBox::currentTextChanged, fenster, [this, key](const QString& t) {
        if (!zustand.laedt)
            E().setWert(key, t);
    });
}

void Tfrm_einstellungenPrivate::binde(ToggleSwitch* e, const QString& key) {
    laden << [e, key] { e->setOn(E().wert(key).toBool()); };
    QObject::connect(e, &ToggleSwitch::toggled, fenster, [this, key](bool an) {
        if (!zustand.laedt)
            E().setWert(key, an);
    });
}

void Tfrm_einstellungenPrivate::binde(RadioGroup* e, const QString& key) {
    laden << [e, key] { e->setItemIndex(E().wert(key).toInt()); };
    QObject::connect(e, &RadioGroup::itemIndexChanged, fenster, [this, key](int i) {
        // Index -1 (nothing chosen) is not stored, so a group left without a choice keeps the
        // stored one.
        if (!zustand.laedt && i >= 0)
            E().setWert(key, i);
    });
}

// ---------------------------------------------------------------- show and close

void Tfrm_einstellungen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // oeffnen runs on the first showing that ersteAnzeige reports. schliessen clears
    // zustand.offen, so a dialog shown again loads afresh.
    if (ersteAnzeige(event, d->zustand.offen))
        oeffnen();
}

void Tfrm_einstellungen::oeffnen() {
    d->feldstil->setFocusColor(Sitzung.Fokusfarbe);
    // Shown once, the PDF folder gets its default; readers saw it empty
    // until now.
    E().pdfAblageVorgabeSetzen();
    // The flag stays set through the loaders and the printer fill, so their change signals do not
    // write the values just read back into the settings.
    d->zustand.laedt = true;
    for (const auto& laden : std::as_const(d->laden))
        laden();
    druckerFuellen();
    d->zustand.laedt = false;
    // The dialog always opens on its first tab.
    d->pc_einstellungen->setCurrentIndex(0);
    abfangen(this, [&] {
        // The row is closed before the parameter changes, so reopening reads the current company;
        // a failure is shown by abfangen and leaves the company fields disabled.
        d->tbl_firmenstamm->close();
        d->tbl_firmenstamm->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        d->tbl_firmenstamm->open();
    });
}

void Tfrm_einstellungen::done(int result) {
    // Only an open dialog runs its closing work, so a second done neither posts nor saves again.
    if (d->zustand.offen) {
        // an account typed but not yet left is checked like a left one
        ed_iban_fiExit();
        ed_bic_fiExit();
        // This comes after the account checks, because they write into the row that is posted
        // here.
        schliessen();
    }
    QDialog::done(result);
}

void Tfrm_einstellungen::schliessen() {
    // The flag is cleared first, so the closing work cannot run a second time even if a step below
    // fails.
    d->zustand.offen = false;
    // The company row is saved as it stands; a row the database refuses is
    // given up without a message, as the screen has already gone.
    if (d->tbl_firmenstamm->isEditing()) {
        try {
            d->tbl_firmenstamm->post();
        } catch (const DbError&) {
            d->tbl_firmenstamm->cancel();
        }
    }
    d->tbl_firmenstamm->close();
    d->qry_ausfuehren->close();
    // The settings are written last, after the company row.
    E().speichern();
}

void Tfrm_einstellungen::firmendatenFreigeben() {
    // The company fields can be used only while the table is open and on a row.
    const bool zeile = d->tbl_firmenstamm->isOpen() && d->tbl_firmenstamm->currentIndex() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{d->ed_name_fi, d->re_anschrift_fi, d->re_fusstext[0], d->re_fusstext[1],
                                                      d->re_fusstext[2], d->re_fusstext[3], d->ed_logopfad, d->btn_logopfad,
                                                      d->ed_iban_fi, d->ed_bic_fi})
        w->setEnabled(zeile);
    d->ed_uidnummer_fi->setEnabled(zeile);
}

void Tfrm_einstellungen::bankdatenLaden() {
    const bool zeile = d->tbl_firmenstamm->isOpen() && d->tbl_firmenstamm->currentIndex() >= 0;
    // The IBAN is shown in groups; the row keeps it without blanks.
    d->ed_iban_fi->setText(zeile ? IbanGruppiert(d->tbl_firmenstamm->asString(QStringLiteral("Bankkontonummer"))) : QString());
    d->ed_bic_fi->setText(zeile ? d->tbl_firmenstamm->asString(QStringLiteral("Bankleitzahl")) : QString());
}

// ---------------------------------------------------------------- printers

void Tfrm_einstellungen::druckerFuellen() {
    // With signals blocked, clearing and refilling do not fire the printer change, which would
    // reset paper and bin.
    const QSignalBlocker b(d->cb_drucker_re);
    d->cb_drucker_re->clear();
    // "Default" is the system's default printer, whatever it is called.
    d->cb_drucker_re->addItem(QStringLiteral("Default"));
    for (const QString& drucker : seam::printers())
        if (drucker != QLatin1String("Default"))
            d->cb_drucker_re->addItem(drucker);
    comboSetzen(d->cb_drucker_re, E().druckerRe());
    // false keeps the stored paper and bin instead of the new printer's first ones.
    papierUndZufuhrFuellen(false);
}

void Tfrm_einstellungen::papierUndZufuhrFuellen(bool ersteWaehlen) {
    // The papers and bins offered are those of the printer now shown, e.g. the stored one that
    // comboSetzen has just selected.
    const Druckerausstattung a = druckerausstattung(d->cb_drucker_re->currentText());
    const QSignalBlocker b1(d->cb_papier_re);
    const QSignalBlocker b2(d->cb_zufuhr_re);
    d->cb_papier_re->clear();
    d->cb_papier_re->addItems(a.papiere);
    d->cb_zufuhr_re->clear();
    d->cb_zufuhr_re->addItems(a.zufuhren);
    if (ersteWaehlen) {
        d->cb_papier_re->setCurrentIndex(0);
        d->cb_zufuhr_re->setCurrentIndex(0);
    } else {
        comboSetzen(d->cb_papier_re, E().papierRe());
        comboSetzen(d->cb_zufuhr_re, E().zufuhrRe());
    }
}

void Tfrm_einstellungen::cb_drucker_reChange() {
    // Another printer: its first paper and bin.
    papierUndZufuhrFuellen(true);
    druckerSpeichern();
}

void Tfrm_einstellungen::druckerSpeichern() {
    // All three are stored as shown, including a value kept by comboSetzen that the printer no
    // longer offers.
    E().setWert(kDrucker, d->cb_drucker_re->currentText());
    E().setWert(kPapier, d->cb_papier_re->currentText());
    E().setWert(kZufuhr, d->cb_zufuhr_re->currentText());
}

// ---------------------------------------------------------------- company data

void Tfrm_einstellungen::btn_logopfadClick() {
    // Without a company row there is nothing to hold the path, so no dialog opens.
    if (!d->tbl_firmenstamm->isOpen() || d->tbl_firmenstamm->isEmpty())
        return;
    const QString datei =
        seam::openFileName(QStringLiteral("Bilddatei auswählen"), Programmordner() + QStringLiteral("BilderArchiv"),
                           QStringLiteral("Bilddateien|*.jpg;*.jpeg;*.gif;*.bmp|Alle Dateien|*.*"), this);
    if (datei.isEmpty())
        return;
    // The chosen path goes into the row's LogoPfad; a refusal is shown by abfangen.
    abfangen(this, [&] { d->tbl_firmenstamm->setValue(QStringLiteral("LogoPfad"), datei); });
}

// The account fields take a value only once it is checked: a bad one brings
// the message and the stored value back, the row keeps what it had. Blanks
// are for reading; the row holds IBAN and BIC without them.
void Tfrm_einstellungen::ed_iban_fiExit() {
    if (!d->tbl_firmenstamm->isOpen() || d->tbl_firmenstamm->currentIndex() < 0)
        return;
    const QString gespeichert = d->tbl_firmenstamm->asString(QStringLiteral("Bankkontonummer"));
    // Normalising lets "DE12 3456" match a stored "DE123456", in which case only the grouping is
    // restored.
    const QString iban = IbanNormalisieren(d->ed_iban_fi->text());
    if (iban == gespeichert) {
        d->ed_iban_fi->setText(IbanGruppiert(gespeichert));
        return;
    }
    // An empty entry skips the check and clears the account in the row.
    const QString fehler = iban.isEmpty() ? QString() : IbanPruefen(iban);
    if (!fehler.isEmpty()) {
        d->ed_iban_fi->setText(IbanGruppiert(gespeichert));
        seam::warning(fehler, this);
        return;
    }
    // The field is regrouped only when the row took the value; otherwise it keeps what was typed.
    if (abfangen(this, [&] { d->tbl_firmenstamm->setValue(QStringLiteral("Bankkontonummer"), iban); }))
        d->ed_iban_fi->setText(IbanGruppiert(iban));
}

void Tfrm_einstellungen::ed_bic_fiExit() {
    if (!d->tbl_firmenstamm->isOpen() || d->tbl_firmenstamm->currentIndex() < 0)
        return;
    const QString gespeichert = d->tbl_firmenstamm->asString(QStringLiteral("Bankleitzahl"));
    const QString bic = IbanNormalisieren(d->ed_bic_fi->text());
    // The BIC is shown as stored, without grouping.
    if (bic == gespeichert) {
        d->ed_bic_fi->setText(gespeichert);
        return;
    }
    // As with the IBAN, an empty BIC is accepted and clears the column.
    const QString fehler = bic.isEmpty() ? QString() : BicPruefen(bic);
    if (!fehler.isEmpty()) {
        d->ed_bic_fi->setText(gespeichert);
        seam::warning(fehler, this);
        return;
    }
    if (abfangen(this, [&] { d->tbl_firmenstamm->setValue(QStringLiteral("Bankleitzahl"), bic); }))
        d->ed_bic_fi->setText(bic);
}

// ---------------------------------------------------------------- data maintenance

void Tfrm_einstellungen::btn_sichernClick() {
    // The folder comes from the setting, which its field updates as the user types.
    const TSicherungsergebnis r = ManuelleSicherung(E().sicherungsort());
    if (!r.titel.isEmpty())
        seam::messageTitled(r.text, r.titel, this);
    else
        seam::message(r.text, this);
}

void Tfrm_einstellungen::btn_select_ausfuehrenClick() {
    d->gr_sqlmonitor->setEditable(d->cb_daten_veraenderbar->isChecked());
    // The statement's rows land in qry_ausfuehren, which the monitor grid shows.
    sqlAbfangen(this, [&] { SqlSelectAusfuehren(d->me_befehl->toPlainText(), *d->qry_ausfuehren); });
}

void Tfrm_einstellungen::btn_update_ausfuehrenClick() {
    d->gr_sqlmonitor->setEditable(d->cb_daten_veraenderbar->isChecked());
    // The monitor's result is closed before the command runs, because the command may change or
    // drop the rows it shows.
    d->qry_ausfuehren->close();
    // The confirmation appears only when the command went through.
    if (!sqlAbfangen(this, [&] { SqlBefehlAusfuehren(d->me_befehl->toPlainText()); }))
        return;
    seam::message(QStringLiteral("Befehl ausgeführt"), this);
}

void Tfrm_einstellungen::btn_exportClick() {
    sqlAbfangen(this, [&] {
        // With no result rows the button does nothing and shows no message.
        if (!d->qry_ausfuehren->isOpen() || d->qry_ausfuehren->isEmpty())
            return;
        ExportDialog dialog(exportAusDatenmenge(*d->qry_ausfuehren), this);
        if (exportDialogZeigen)
            exportDialogZeigen(dialog);
        else
            dialog.exec();
    });
}

void Tfrm_einstellungen::leerenClick(Leerung leerung) {
    const TLeerung b = LeerungBeschreibung(leerung);
    // The first two ask in a confirmation dialog, the other two in a plain
    // Yes/No box without a title.
    const bool bestaetigung = leerung == Leerung::Rechnungen || leerung == Leerung::Vorgaenge;
    // A declined question leaves all data as it was.
    if (!seam::ask(b.frage, bestaetigung ? QStringLiteral("Bestätigen") : QString(), this))
        return;
    // The monitor's rows may be among the cleared ones.
    d->qry_ausfuehren->close();
    if (!abfangen(this, [&] { DatenLeeren(leerung); }))
        return;
    // The closing message comes only after the clearing has succeeded.
    seam::message(b.meldung, this);
}

} // namespace zelvano
