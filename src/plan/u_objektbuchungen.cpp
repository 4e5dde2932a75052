/*
 * Dialog for the customers booked on one object of a trip, identified by the trip number, place
 * and object number kept in m_zustand. The customer list query qry_kunden drives everything: each
 * change of its current row saves a pending edit, opens that customer and his history in tbl_kunde
 * and tbl_historie, shows the bill recipient and intermediary names, and re-reads the registration
 * and invoice lists. Saving writes the customer first and then the assignment of customer, bill
 * recipient and intermediary to the object. Picks from the customer master arrive through
 * kundeUebernehmen. Document entry runs in one Tfrm_rechnungen window at a time, held in m_beleg,
 * which re-reads the document lists when it closes.
 */
#include "plan/u_objektbuchungen.h"

#include "core/einstellungen.h"
#include "core/hilfe.h"
#include "core/sitzung.h"
#include "core/udm_main.h"
#include "documents/u_rechnungen.h"
#include "masterdata/kunden_logik.h"
#include "masterdata/u_kundenstammdaten.h"
#include "plan/objektbuchungen_logik.h"
#include "plan/u_objektbuchungen_p.h"
#include "platform/database.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/fieldstyle.h"
#include "platform/formhelpers.h"
#include "platform/seams.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

namespace zelvano {

// Set at the end of the constructor; the destructor clears it only while it still points to that
// dialog.
Tfrm_objektbuchungen* frm_objektbuchungen = nullptr;

namespace {
// Every dataset and query of the dialog runs on this one connection of the data module.
Connection& db() { return dm_datenbank->Datenbank_Verbindung; }
// Field names put into the message that names the field holding an unreadable customer number.
const QString FeldRechnungsempfaenger = QStringLiteral("Rechn.empf.");
const QString FeldVermittler = QStringLiteral("Vermittler");
} // namespace

// Only stores the object's key and builds the datasets and widgets; no data is read before the
// first show.
Tfrm_objektbuchungen::Tfrm_objektbuchungen(int idVg, int ort, int tischnummer, const QString& buchungsnummer,
                                           QWidget* parent)
    : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_objektbuchungen"));
    setWindowTitle(objektbuchungstexte::Titel);
    m_zustand.vorgang = idVg;
    m_zustand.ort = ort;
    m_zustand.tischnummer = tischnummer;
    m_zustand.buchungsnummer = buchungsnummer;

    // All five datasets are children of the dialog; the customer list is sorted by name and the
    // history newest first.
    Connection& c = db();
    d->qry_kunden = new DataSet(c, this);
    d->qry_kunden->setSql(objektbuchungssql::kunden);
    d->qry_kunden->setUpdateTable(QStringLiteral("Kundenstamm"));
    d->qry_kunden->setSort(QStringLiteral("Name_KU"));
    d->tbl_kunde = new DataSet(c, this);
    d->tbl_kunde->setSql(objektbuchungssql::kunde);
    d->tbl_kunde->setUpdateTable(QStringLiteral("Kundenstamm"));
    d->tbl_historie = new DataSet(c, this);
    d->tbl_historie->setSql(kundensql::historie);
    d->tbl_historie->setUpdateTable(QStringLiteral("Kundenhistorie"));
    d->tbl_historie->setSort(QStringLiteral("DatumZeit desc"));
    d->qry_anmeldungen = new DataSet(c, this);
    d->qry_anmeldungen->setSql(objektbuchungssql::anmeldungen);
    d->qry_anmeldungen->setSort(objektbuchungssql::anmeldungenSortierung);
    d->qry_rechnungen = new DataSet(c, this);
    d->qry_rechnungen->setSql(objektbuchungssql::rechnungen);
    d->qry_rechnungen->setSort(objektbuchungssql::rechnungenSortierung);

    // The widgets must exist before felderAnbinden binds them and before any of the connections
    // below refer to them.
    d->aufbauen(this);
    d->felderAnbinden(this);
    d->lbl_ueberschrift->setText(objektbuchungstexte::Ueberschrift + QString::number(tischnummer));

    d->m_feldstil = FieldStyle::install(this, Sitzung.Fokusfarbe);
    for (QWidget* w : {static_cast<QWidget*>(d->ed_kunde), static_cast<QWidget*>(d->ed_name_ku),
                       static_cast<QWidget*>(d->ed_zusatzname_ku)})
        d->m_feldstil->setKeyField(w);

    connect(d->qry_kunden, &DataSet::currentChanged, this, [this] { kundeAusgewaehlt(); });
    connect(d->btn_kundeneu, &QPushButton::clicked, this, [this] { btn_kundeneuClick(); });
    // Focus moves to the new-invoice button only when the save succeeded.
    connect(d->btn_speichern, &QPushButton::clicked, this, [this] {
        if (btn_speichernClick())
            d->btn_neuerechnung->setFocus();
    });
    connect(d->btn_loeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(d->btn_abbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(d->btn_kundeholen, &QPushButton::clicked, this, [this] { btn_kundeholenClick(); });
    connect(d->btn_rechnungsempfaenger, &QPushButton::clicked, this, [this] { btn_rechnungsempfaengerClick(); });
    connect(d->btn_vermittler, &QPushButton::clicked, this, [this] { btn_vermittlerClick(); });
    // One handler for both buttons: false hands over a registration confirmation, true an invoice.
    connect(d->btn_anmeldebestaetigung, &QPushButton::clicked, this, [this] { belegUebergeben(false); });
    connect(d->btn_neuerechnung, &QPushButton::clicked, this, [this] { belegUebergeben(true); });
    connect(d->btn_rechnungaendern, &QPushButton::clicked, this, [this] { btn_rechnungaendernClick(); });
    connect(d->btn_historie_einfuegen, &QToolButton::clicked, this, [this] { historieEinfuegen(); });
    connect(d->btn_historie_loeschen, &QToolButton::clicked, this, [this] { historieLoeschen(); });
    connect(d->btn_historie_speichern, &QToolButton::clicked, this, [this] { historieSpeichern(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { close(); });
    HilfeAnbinden(d->btn_hilfe, hilfethema::Vorgaenge);
    // Typing a bill recipient or intermediary edits the customer, so that
    // "Speichern" writes them into the assignment.
    for (QLineEdit* e : {d->ed_rechnungsempfaenger, d->ed_vermittler}) {
        connect(e, &QLineEdit::textEdited, this, [this] {
            // Only a customer that is open, on a row and not yet being edited is put into edit
            // mode.
            if (d->tbl_kunde->isOpen() && d->tbl_kunde->currentIndex() >= 0 && !d->tbl_kunde->isEditing())
                abfangen(this, [&] { d->tbl_kunde->edit(); });
        });
        // Leaving either field refreshes both name labels from the numbers typed.
        connect(e, &QLineEdit::editingFinished, this, [this] { namenZeigen(); });
    }
    frm_objektbuchungen = this;
}

// Unregistering here as well covers a dialog destroyed without schliessen having run.
Tfrm_objektbuchungen::~Tfrm_objektbuchungen() {
    KundenEmpfaengerListe::remove(this);
    if (frm_objektbuchungen == this)
        frm_objektbuchungen = nullptr;
    handlerTrennen(this);
}

// Modal: the unique_ptr deletes the dialog as soon as exec returns.
void Tfrm_objektbuchungen::oeffnen(QWidget* parent, int idVg, int ort, int tischnummer, const QString& buchungsnummer) {
    auto f = std::make_unique<Tfrm_objektbuchungen>(idVg, ort, tischnummer, buchungsnummer, parent);
    f->exec();
}

// ---------------------------------------------------------------- show and close

void Tfrm_objektbuchungen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Lists and data are read only on the first show, as judged by ersteAnzeige and the open flag.
    if (ersteAnzeige(event, m_zustand.offen))
        oeffnenDaten();
}

void Tfrm_objektbuchungen::oeffnenDaten() {
    d->cb_land->clear();
    // Countries come from the settings, trimmed, with blank entries skipped.
    for (const QString& land : TEinstellungen::instanz().laender())
        if (!land.trimmed().isEmpty())
            d->cb_land->addItem(land.trimmed());
    d->cb_kundengruppe->clear();
    // Each group's number is kept as item data; a database error is reported by abfangen and
    // leaves the box with whatever rows were read before it.
    abfangen(this, [&] {
        QSqlQuery q = db().query(QStringLiteral("select Kundengruppe, Name_KG from Kundengruppen order by Kundengruppe"));
        while (q.next())
            d->cb_kundengruppe->addItem(q.value(1).toString(), q.value(0).toInt());
    });
    // Registered under all three selection codes, so that picks from the customer master reach
    // kundeUebernehmen.
    for (const QString& code : {kundenauswahl::Objektbuchung, kundenauswahl::Rechnungsempfaenger, kundenauswahl::Vermittler})
        KundenEmpfaengerListe::add(code, this);
    // No customer is located: the list stays on the row it opens on.
    kundenNeuLesen(std::nullopt);
    d->btn_kundeneu->setFocus();
}

void Tfrm_objektbuchungen::done(int result) {
    // Does its work only while the dialog is open; each early return leaves the dialog open.
    if (m_zustand.offen) {
        // Document entry is a window of this dialog and closes first; a
        // document being entered there is not thrown away unasked.
        if (m_beleg) {
            if (m_beleg->positionserfassung() && !seam::ask(objektbuchungstexte::BelegSchliessen, QString(), this))
                return;
            m_beleg->erfassungAbbrechen();
            m_beleg->close();
            // The document window may refuse to close; then the dialog stays open as well.
            if (m_beleg && m_beleg->isVisible())
                return;
        }
        schliessen();
    }
    QDialog::done(result);
}

// Order matters: the history edit is saved or dropped before the customer, and only then are all
// datasets closed.
void Tfrm_objektbuchungen::schliessen() {
    m_zustand.offen = false;
    KundenEmpfaengerListe::remove(this);
    if (d->tbl_historie->isEditing() && !historieSpeichern())
        d->tbl_historie->cancel();
    if (d->tbl_kunde->isEditing()) {
        // A new customer nobody typed a name for is not kept.
        const bool leer = d->tbl_kunde->state() == DataSet::State::Insert &&
                          d->tbl_kunde->asString(QStringLiteral("Name_KU")).trimmed().isEmpty();
        if (leer || !btn_speichernClick())
            d->tbl_kunde->cancel();
    }
    d->qry_anmeldungen->close();
    d->qry_rechnungen->close();
    d->tbl_historie->close();
    d->tbl_kunde->close();
    d->qry_kunden->close();
}

// ---------------------------------------------------------------- lists

int Tfrm_objektbuchungen::aktuellerKunde() const {
    // -1 when the list is closed or has no row.
    if (!d->qry_kunden->isOpen() || d->qry_kunden->currentIndex() < 0)
        return -1;
    return d->qry_kunden->asInt(QStringLiteral("Kunde"));
}

// While m_laden is set, each currentChanged from opening and locating is ignored; kundeAusgewaehlt
// then runs once, and only when the list was read without error.
void Tfrm_objektbuchungen::kundenNeuLesen(std::optional<int> auswaehlen) {
    bool gelesen = false;
    {
        // One selection at the end, not one per row passed while opening.
        m_laden = true;
        gelesen = abfangen(this, [&] {
            d->qry_kunden->close();
            d->qry_kunden->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
            d->qry_kunden->setParam(QStringLiteral("pID_VG"), m_zustand.vorgang);
            d->qry_kunden->setParam(QStringLiteral("pOrt"), m_zustand.ort);
            d->qry_kunden->setParam(QStringLiteral("pTischnummer"), m_zustand.tischnummer);
            d->qry_kunden->open();
            if (auswaehlen)
                d->qry_kunden->locate(QStringLiteral("Kunde"), {*auswaehlen});
        });
        m_laden = false;
    }
    if (gelesen)
        kundeAusgewaehlt();
}

// Saves with neuLesen false, since re-reading the list from inside its own selection handler would
// start the selection over.
void Tfrm_objektbuchungen::kundeAusgewaehlt() {
    if (m_laden)
        return;
    // An edit of the customer shown so far is saved before another one shows.
    if (d->tbl_kunde->isEditing() && !speichern(false))
        d->tbl_kunde->cancel();
    // Both fields are reset to none first, so an empty list or a failed read shows no stale
    // numbers.
    d->ed_rechnungsempfaenger->setText(QStringLiteral("-1"));
    d->ed_vermittler->setText(QStringLiteral("-1"));
    const int kunde = aktuellerKunde();
    kundeOeffnen(kunde);
    if (d->qry_kunden->isOpen() && d->qry_kunden->currentIndex() >= 0) {
        d->ed_rechnungsempfaenger->setText(d->qry_kunden->asString(QStringLiteral("Rechnungsempfaenger")));
        d->ed_vermittler->setText(d->qry_kunden->asString(QStringLiteral("Vermittler")));
    }
    namenZeigen();
    belegeNeuLesen();
}

// A pending history entry is saved or dropped before the history is reopened for another customer.
void Tfrm_objektbuchungen::kundeOeffnen(int kunde) {
    if (d->tbl_historie->isEditing() && !historieSpeichern())
        d->tbl_historie->cancel();
    abfangen(this, [&] {
        d->tbl_kunde->close();
        d->tbl_kunde->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        d->tbl_kunde->setParam(QStringLiteral("pKunde"), kunde);
        d->tbl_kunde->open();
        d->tbl_historie->close();
        d->tbl_historie->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        d->tbl_historie->setParam(QStringLiteral("pkunde"), kunde);
        d->tbl_historie->open();
    });
    // The binders reload even when opening failed, so the fields never show the previous customer.
    d->m_kundeBinder->load();
    d->m_historieBinder->load();
}

// Both lists are parameterised with the current customer, or -1 when the list has no row.
void Tfrm_objektbuchungen::belegeNeuLesen() {
    const int kunde = aktuellerKunde();
    abfangen(this, [&] {
        for (DataSet* ds : {d->qry_anmeldungen, d->qry_rechnungen}) {
            ds->close();
            ds->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
            ds->setParam(QStringLiteral("pID_VG"), m_zustand.vorgang);
            ds->setParam(QStringLiteral("pKunde"), kunde);
            ds->open();
        }
    });
}

void Tfrm_objektbuchungen::namenZeigen() {
    // An unreadable number or -1 shows the "none" text; otherwise the customer's name, or a notice
    // that the number is missing from the customer master.
    auto zeigen = [this](QLineEdit* feld, QLabel* label, const QString& keiner) {
        const std::optional<int> n = KundennummerFeld(feld->text());
        if (!n || *n == -1) {
            label->setText(keiner);
            return;
        }
        try {
            const TKundenDaten k =
                KundenDatenLesen(QString::number(Sitzung.AktuelleFirma), QString::number(*n));
            label->setText(k.Gefunden ? k.Name_KU : QStringLiteral("Kunde Nr. %1 fehlt im Kundenstamm").arg(*n));
        } catch (const Fehler&) {
            // the name cannot be read now: the label stays as it was
        }
    };
    zeigen(d->ed_rechnungsempfaenger, d->lbl_rechnungsempfaenger, objektbuchungstexte::KeinRechnungsempfaenger);
    zeigen(d->ed_vermittler, d->lbl_vermittler, objektbuchungstexte::KeinVermittler);
}

void Tfrm_objektbuchungen::kundenlisteNeuLaden() {
    // The customer master closed: names and addresses may have changed.
    if (m_zustand.offen && !d->tbl_kunde->isEditing())
        kundenNeuLesen(aktuellerKunde() >= 0 ? std::optional<int>(aktuellerKunde()) : std::nullopt);
}

// ---------------------------------------------------------------- the customer

void Tfrm_objektbuchungen::btn_kundeneuClick() {
    // A pending edit must be saved first; a failed save stops the new customer.
    if (!m_zustand.offen)
        return;
    if (d->tbl_kunde->isEditing() && !btn_speichernClick())
        return;
    abfangen(this, [&] {
        // Clears the record shown before appending the new one.
        kundeOeffnen(-1);
        // The first customer group and the first country serve as defaults when the boxes have
        // entries.
        const QVariant gruppe = d->cb_kundengruppe->count() > 0 ? d->cb_kundengruppe->itemData(0) : QVariant();
        d->tbl_kunde->append();
        NeuenKundenBelegen(*d->tbl_kunde, Sitzung.AktuelleFirma, gruppe, seam::now());
        d->tbl_kunde->setValue(QStringLiteral("Land"), d->cb_land->count() > 0 ? d->cb_land->itemText(0) : QString());
        // Drawn now; saving takes the next free one should another
        // workstation save a customer with it meanwhile.
        m_zustand.gezogeneNummer = NaechsteKundennummer(db(), Sitzung.AktuelleFirma);
        d->tbl_kunde->setValue(QStringLiteral("Kunde"), *m_zustand.gezogeneNummer);
        d->m_kundeBinder->load();
        // A new customer is his own bill recipient.
        d->ed_rechnungsempfaenger->setText(QString::number(*m_zustand.gezogeneNummer));
        d->ed_vermittler->setText(QStringLiteral("-1"));
        d->lbl_rechnungsempfaenger->setText(objektbuchungstexte::KeinRechnungsempfaenger);
        d->lbl_vermittler->setText(objektbuchungstexte::KeinVermittler);
        d->ed_name_ku->setFocus();
    });
}

bool Tfrm_objektbuchungen::btn_speichernClick() { return speichern(true); }

// Returns true when there is nothing to write: the customer is closed, or neither edited nor
// holding an unwritten assignment. Otherwise it checks both number fields, looks for a duplicate
// of a new customer, checks the referenced customers, saves the customer and writes the
// assignment. neuLesen false skips re-reading the list afterwards.
bool Tfrm_objektbuchungen::speichern(bool neuLesen) {
    DataSet& k = *d->tbl_kunde;
    if (!k.isOpen() || (!k.isEditing() && !m_zustand.zuordnungOffen))
        return true;
    // KundennummerFeld yields nothing for text that is not a number; -1 stands for none.
    const std::optional<int> re = KundennummerFeld(d->ed_rechnungsempfaenger->text());
    if (!re) {
        seam::message(objektbuchungstexte::KeineKundennummer(FeldRechnungsempfaenger), this);
        d->ed_rechnungsempfaenger->setFocus();
        return false;
    }
    const std::optional<int> verm = KundennummerFeld(d->ed_vermittler->text());
    if (!verm) {
        seam::message(objektbuchungstexte::KeineKundennummer(FeldVermittler), this);
        d->ed_vermittler->setFocus();
        return false;
    }
    const bool neu = k.state() == DataSet::State::Insert;
    const int eigene = k.asInt(QStringLiteral("Kunde"));
    bool verworfen = false;
    // abfangen reports any Fehler thrown inside and then returns false.
    const bool geprueft = abfangen(this, [&] {
        if (neu) {
            const TKundenDaten vorhanden =
                KundenDatenNachNameLesen(Sitzung.AktuelleFirma, k.asString(QStringLiteral("Name_KU")).trimmed());
            // Asked only for a new customer whose name, street and postcode match a customer
            // already stored; "Ja" drops the new record and its drawn number.
            if (GleicheAdresse(vorhanden, k.asString(QStringLiteral("Name_KU")), k.asString(QStringLiteral("Strasse_Hnr")),
                               k.asString(QStringLiteral("PLZ"))) &&
                seam::ask(objektbuchungstexte::KundeDoppelt, QString(), this)) {
                k.cancel();
                m_zustand.gezogeneNummer.reset();
                verworfen = true;
                return;
            }
        }
        // A bill recipient or intermediary must be a customer (or none).
        for (const auto& [nummer, feld] : {std::pair{*re, FeldRechnungsempfaenger}, std::pair{*verm, FeldVermittler}}) {
            // -1 needs no check; the customer's own number is skipped because a new customer is
            // not yet in the master.
            if (nummer == -1 || nummer == eigene)
                continue;
            if (!KundenDatenLesen(QString::number(Sitzung.AktuelleFirma), QString::number(nummer)).Gefunden)
                throw Fehler(objektbuchungstexte::KundeFehlt(feld, nummer));
        }
    });
    if (verworfen) {
        // "Ja": the new customer is not created; the list's one shows again.
        kundeAusgewaehlt();
        return false;
    }
    if (!geprueft)
        return false;
    int rechnungsempfaenger = *re;
    // The assignment is marked unwritten once the customer is saved: should writing it fail, the
    // next save retries it even though the customer is no longer being edited.
    if (k.isEditing()) {
        const std::optional<int> gezogen = m_zustand.gezogeneNummer;
        if (!abfangen(this, [&] { KundeSpeichern(k, gezogen); }))
            return false;
        m_zustand.gezogeneNummer.reset();
        // The new customer got another number: he stays his own recipient.
        if (gezogen && rechnungsempfaenger == *gezogen)
            rechnungsempfaenger = k.asInt(QStringLiteral("Kunde"));
        m_zustand.zuordnungOffen = true;
    }
    TZuordnung z;
    z.Firma = Sitzung.AktuelleFirma;
    z.ID_VG = m_zustand.vorgang;
    z.Ort = m_zustand.ort;
    z.Tischnummer = m_zustand.tischnummer;
    z.Kunde = k.asInt(QStringLiteral("Kunde"));
    z.Rechnungsempfaenger = rechnungsempfaenger;
    z.Vermittler = *verm;
    if (!abfangen(this, [&] { ZuordnungSchreiben(z); }))
        return false;
    m_zustand.zuordnungOffen = false;
    if (neuLesen)
        kundenNeuLesen(z.Kunde);
    return true;
}

// Drops the edit, the drawn number and any unwritten assignment, then shows the list's customer
// again.
void Tfrm_objektbuchungen::btn_abbrechenClick() {
    if (!d->tbl_kunde->isOpen())
        return;
    if (d->tbl_kunde->isEditing())
        d->tbl_kunde->cancel();
    m_zustand.gezogeneNummer.reset();
    m_zustand.zuordnungOffen = false;
    kundeAusgewaehlt();
}

void Tfrm_objektbuchungen::btn_loeschenClick() {
    // All keys come from the list row before any question, so the removal applies to that row.
    DataSet& liste = *d->qry_kunden;
    if (!liste.isOpen() || liste.currentIndex() < 0)
        return;
    if (!seam::ask(objektbuchungstexte::KundeEntfernen, QString(), this))
        return;
    const int firma = liste.asInt(QStringLiteral("Firma"));
    const int vorgang = liste.asInt(QStringLiteral("ID_VG"));
    const int kunde = liste.asInt(QStringLiteral("Kunde"));
    const int tischnummer = liste.asInt(QStringLiteral("Tischnummer"));
    const int lasche = liste.asInt(QStringLiteral("OrtLasche"));
    int re = liste.asInt(QStringLiteral("Rechnungsempfaenger"));
    // -1 means the customer is his own bill recipient, so his invoices are searched under his own
    // number.
    if (re == -1)
        re = kunde;
    int rechnung = 0;
    if (!abfangen(this, [&] { rechnung = RechnungZumKundenImVorgang(firma, vorgang, re); }))
        return;
    // A non-zero invoice number found for the trip has to be confirmed before removal.
    if (rechnung != 0 && !seam::ask(RechnungVorhandenFrage(rechnung), QString(), this))
        return;
    abfangen(this, [&] {
        // The customer removed is the one of the row asked about, whatever
        // row the list shows once it is read again.
        if (d->tbl_kunde->isEditing())
            d->tbl_kunde->cancel();
        m_zustand.gezogeneNummer.reset();
        m_zustand.zuordnungOffen = false;
        // The customer dataset is moved to the row's customer when another one, or none, is shown.
        if (!d->tbl_kunde->isOpen() || d->tbl_kunde->currentIndex() < 0 ||
            d->tbl_kunde->asInt(QStringLiteral("Kunde")) != kunde)
            kundeOeffnen(kunde);
        // The assignment and the customer are removed in one transaction, committed only after
        // both calls return.
        Transaction t(db());
        ZuordnungLoeschen(firma, vorgang, lasche, kunde, tischnummer);
        // The customer record is removed only when one was found.
        if (d->tbl_kunde->currentIndex() >= 0)
            KundeLoeschen(*d->tbl_kunde);
        t.commit();
    });
    kundenNeuLesen(std::nullopt);
}

void Tfrm_objektbuchungen::btn_kundeholenClick() {
    // Needs the customer master window; a pending edit must be saved first.
    if (!m_zustand.offen || !frm_kundenstammdaten)
        return;
    if (d->tbl_kunde->isEditing() && !btn_speichernClick())
        return;
    m_zustand.geholterKunde.reset();
    // The pick comes back through kundeUebernehmen, which sets geholterKunde; when it stays empty,
    // nothing is added.
    frm_kundenstammdaten->alsAuswahlZeigen(kundenauswahl::Objektbuchung, QString(), true);
    if (!m_zustand.geholterKunde)
        return;
    const int kunde = *m_zustand.geholterKunde;
    m_zustand.geholterKunde.reset();
    abfangen(this, [&] {
        TZuordnung z;
        z.Firma = Sitzung.AktuelleFirma;
        z.ID_VG = m_zustand.vorgang;
        z.Ort = m_zustand.ort;
        z.Tischnummer = m_zustand.tischnummer;
        z.Kunde = kunde;
        // A customer taken from the master is his own bill recipient and has no intermediary.
        z.Rechnungsempfaenger = kunde;
        z.Vermittler = -1;
        // Already on the object: nothing is added.
        ZuordnungHinzufuegen(z);
    });
    kundenNeuLesen(kunde);
}

void Tfrm_objektbuchungen::btn_rechnungsempfaengerClick() {
    if (frm_kundenstammdaten)
        frm_kundenstammdaten->alsAuswahlZeigen(kundenauswahl::Rechnungsempfaenger,
                                               d->ed_rechnungsempfaenger->text().trimmed());
}

void Tfrm_objektbuchungen::btn_vermittlerClick() {
    if (frm_kundenstammdaten)
        frm_kundenstammdaten->alsAuswahlZeigen(kundenauswahl::Vermittler, d->ed_vermittler->text().trimmed());
}

// Returns true when the pick is taken. Under the booking code it only stores the customer for
// btn_kundeholenClick; a recipient or intermediary pick is taken only while a customer is shown;
// any other code returns false.
bool Tfrm_objektbuchungen::kundeUebernehmen(const QString& aufruferCode, const TKundenDaten& kunde) {
    if (aufruferCode == kundenauswahl::Objektbuchung) {
        m_zustand.geholterKunde = kunde.Kunde;
        d->ed_rechnungsempfaenger->setText(QString::number(kunde.Kunde));
        return true;
    }
    const bool re = aufruferCode == kundenauswahl::Rechnungsempfaenger;
    if (!re && aufruferCode != kundenauswahl::Vermittler)
        return false;
    // Only for a customer shown here, who then takes it on "Speichern".
    DataSet& k = *d->tbl_kunde;
    if (!k.isOpen() || k.currentIndex() < 0)
        return false;
    if (!k.isEditing())
        k.edit();
    (re ? d->ed_rechnungsempfaenger : d->ed_vermittler)->setText(QString::number(kunde.Kunde));
    (re ? d->lbl_rechnungsempfaenger : d->lbl_vermittler)->setText(kunde.Name_KU);
    return true;
}

// ---------------------------------------------------------------- document entry

Tfrm_rechnungen* Tfrm_objektbuchungen::belegformular() const { return m_beleg; }

// True when there is no document window or it has closed; false when the user keeps an entry in
// progress or the window stays visible.
bool Tfrm_objektbuchungen::belegformularFreigeben() {
    if (!m_beleg)
        return true;
    if (m_beleg->positionserfassung() && !seam::ask(objektbuchungstexte::BelegVerwerfen, QString(), this))
        return false;
    m_beleg->erfassungAbbrechen();
    m_beleg->close();
    return !m_beleg || !m_beleg->isVisible();
}

Tfrm_rechnungen* Tfrm_objektbuchungen::belegformularOeffnen(bool rechnung) {
    Tfrm_rechnungen* f = Tfrm_rechnungen::erzeugen(rechnung, this);
    // The guard keeps a closing document window from touching a dialog already destroyed, and the
    // lists are re-read only while it is still open.
    QPointer<Tfrm_objektbuchungen> selbst(this);
    f->beimSchliessen = [selbst](const QString&) {
        if (selbst && selbst->m_zustand.offen)
            selbst->belegeNeuLesen();
    };
    m_beleg = f;
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

// An invoice goes to the bill recipient, a confirmation to the customer: with recipient -1 and
// customer 57, both go to 57; with recipient 12, the invoice goes to 12.
void Tfrm_objektbuchungen::belegUebergeben(bool rechnung) {
    DataSet& liste = *d->qry_kunden;
    if (!m_zustand.offen || !liste.isOpen() || liste.currentIndex() < 0)
        return;
    const int kunde = liste.asInt(QStringLiteral("Kunde"));
    int re = liste.asInt(QStringLiteral("Rechnungsempfaenger"));
    if (re == -1)
        re = kunde;
    bool vorhanden = true;
    // Only for an invoice must the recipient exist in the customer master.
    if (rechnung &&
        !abfangen(this, [&] {
            vorhanden = KundenDatenLesen(QString::number(Sitzung.AktuelleFirma), QString::number(re)).Gefunden;
        }))
        return;
    if (!vorhanden) {
        seam::message(objektbuchungstexte::RechnungsempfaengerFehlt(re), this);
        return;
    }
    if (!belegformularFreigeben())
        return;
    QList<TLokalePosition> positionen;
    // The positions are read before the window opens, so a failed read opens no window.
    if (!abfangen(this, [&] { positionen = BuchungsPositionen(Sitzung.AktuelleFirma, m_zustand.vorgang, re, kunde, rechnung); }))
        return;
    Tfrm_rechnungen* f = belegformularOeffnen(rechnung);
    TBelegVorgabe v;
    v.kunde = QString::number(rechnung ? re : kunde);
    v.vorgang = QString::number(m_zustand.vorgang);
    v.buchungsnummer = m_zustand.buchungsnummer;
    v.objektnummer = QString::number(m_zustand.tischnummer);
    v.ort = QString::number(m_zustand.ort);
    f->ausObjektbuchung(v, positionen);
}

void Tfrm_objektbuchungen::btn_rechnungaendernClick() {
    if (!m_zustand.offen || aktuellerKunde() < 0)
        return;
    // The selected invoice is taken before freeing the document window; with none selected, the
    // window still opens and shows a message.
    std::optional<std::pair<int, int>> rechnung;
    DataSet& r = *d->qry_rechnungen;
    if (r.isOpen() && r.currentIndex() >= 0)
        rechnung = std::pair{r.asInt(QStringLiteral("Periode_re")), r.asInt(QStringLiteral("Rechnung_nr"))};
    if (!belegformularFreigeben())
        return;
    Tfrm_rechnungen* f = belegformularOeffnen(true);
    f->setOeffner(Oeffnerart::Objektbuchungen);
    if (!rechnung) {
        seam::message(erfassungstexte::RechnungNichtGefunden, f);
        return;
    }
    f->rechnungAendernAusObjektbuchungen(rechnung->first, rechnung->second);
}

// ---------------------------------------------------------------- history

void Tfrm_objektbuchungen::historieEinfuegen() {
    DataSet& k = *d->tbl_kunde;
    // History entries need an open customer that has already been saved.
    if (!d->tbl_historie->isOpen() || !k.isOpen() || k.currentIndex() < 0)
        return;
    if (k.state() == DataSet::State::Insert) {
        seam::message(QStringLiteral("Bitte den Kunden zuerst speichern!"), this);
        return;
    }
    // A pending history entry is saved first; if that fails, no new entry is added.
    if (d->tbl_historie->isEditing() && !historieSpeichern())
        return;
    abfangen(this, [&] {
        HistorieEinfuegen(*d->tbl_historie, k.asInt(QStringLiteral("Firma")), k.asInt(QStringLiteral("Kunde")), seam::now());
    });
    d->me_historie->setFocus();
}

bool Tfrm_objektbuchungen::historieSpeichern() {
    // Nothing pending counts as saved.
    if (!d->tbl_historie->isEditing())
        return true;
    return abfangen(this, [&] { d->tbl_historie->post(); });
}

void Tfrm_objektbuchungen::historieLoeschen() {
    DataSet& h = *d->tbl_historie;
    if (!h.isOpen() || h.currentIndex() < 0)
        return;
    // An entry not yet saved is simply dropped, without asking.
    if (h.state() == DataSet::State::Insert) {
        h.cancel();
        return;
    }
    if (!seam::ask(kundentexte::HistorieLoeschen, QString(), this))
        return;
    abfangen(this, [&] {
        // The pending edit is cancelled before the stored entry is removed.
        h.cancel();
        h.remove();
    });
}

} // namespace zelvano
