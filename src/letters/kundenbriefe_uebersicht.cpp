// The pages "Übersicht" and "Einstellungen" of the letter screen.
#include "letters/u_kundenbriefe.h"
#include "letters/u_kundenbriefe_p.h"

#include "core/sitzung.h"
#include "documents/u_vorschau.h"
#include "letters/udm_briefe.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/druckerausstattung.h"
#include "platform/fehler.h"
#include "platform/radiogroup.h"
#include "platform/richtexteditor.h"
#include "platform/seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace zelvano {

void Tfrm_kundenbriefe::uebersichtVerbinden() {
    // Both the tab and radio handlers reload only while the screen is open and the overview page
    // is showing. A radio change on another page waits until the page is shown, and nothing
    // queries after schliessen has cleared offen.
    connect(d->pc_kundenbriefe, &QTabWidget::currentChanged, this, [this] {
        if (m_zustand.offen && d->pc_kundenbriefe->currentWidget() == d->ts_uebersicht)
            uebersichtLaden();
    });
    connect(d->rg_anzeigen, &RadioGroup::itemIndexChanged, this, [this] {
        if (m_zustand.offen && d->pc_kundenbriefe->currentWidget() == d->ts_uebersicht)
            uebersichtLaden();
    });
    connect(d->btn_textuebergeben, &QPushButton::clicked, this, [this] { btn_textuebergebenClick(); });
    connect(d->btn_briefdrucken, &QPushButton::clicked, this, [this] { briefAusgeben(BriefAusgabeArt::Drucken); });
    connect(d->btn_briefvorschau, &QPushButton::clicked, this, [this] { briefAusgeben(BriefAusgabeArt::Vorschau); });
    connect(d->btn_briefmailen, &QPushButton::clicked, this, [this] { briefAusgeben(BriefAusgabeArt::Email); });
    connect(d->btn_briefloeschen, &QPushButton::clicked, this, [this] { btn_briefloeschenClick(); });
    connect(d->btn_aelterloeschen, &QPushButton::clicked, this, [this] { btn_aelterloeschenClick(); });
    connect(d->btn_vorlageloeschen, &QPushButton::clicked, this, [this] { btn_vorlageloeschenClick(); });
    // activated fires only when the user picks an entry, so refilling the printer list in
    // einstellungenZeigen never resets paper, bin or copies.
    connect(d->cb_drucker, &QComboBox::activated, this, [this] { cb_druckerChange(); });
}

// ================================================================ overview

void Tfrm_kundenbriefe::uebersichtLaden() {
    // Closing first lets the new company and start date take effect on the next open. Everything
    // runs inside abfangen, so a failing open also skips the template refresh.
    abfangen(this, [&] {
        d->qry_briefe->close();
        d->qry_briefe->setParam(QStringLiteral("pfirma"), Sitzung.AktuelleFirma);
        d->qry_briefe->setParam(
            QStringLiteral("pdatum"),
            QDateTime(UebersichtAbDatum(d->rg_anzeigen->itemIndex() == 0, seam::today()), QTime(0, 0)));
        d->qry_briefe->open();
        vorlagenLaden();
    });
}

void Tfrm_kundenbriefe::vorlagenLaden() {
    d->lb_vorlagen->clear();
    d->lb_vorlagen->addItems(VorlagenTitel());
}

// Returns nothing when the query is closed or has no current row; otherwise it returns ID_KB of
// the current row.
std::optional<int> Tfrm_kundenbriefe::gewaehlterBrief() const {
    if (!d->qry_briefe->isOpen() || d->qry_briefe->currentIndex() < 0)
        return std::nullopt;
    return d->qry_briefe->asInt(QStringLiteral("ID_KB"));
}

void Tfrm_kundenbriefe::btn_textuebergebenClick() {
    const std::optional<int> brief = gewaehlterBrief();
    // The stored text is handed over only when a draft exists on the writing page and a letter is
    // selected. It then replaces the editor's content after the user confirms.
    if (!brief || !m_zustand.entwurf.vorhanden)
        return;
    if (!seam::ask(brieftexte::TextUebergebenFrage, QString(), this))
        return;
    abfangen(this, [&] {
        m_zustand.entwurf.text = BriefTextLesen(*brief);
        d->re_brief->editor()->setHtml(m_zustand.entwurf.text);
        d->pc_kundenbriefe->setCurrentWidget(d->ts_schreiben);
    });
}

void Tfrm_kundenbriefe::briefAusgeben(BriefAusgabeArt art) {
    const std::optional<int> brief = gewaehlterBrief();
    if (!brief)
        return;
    abfangen(this, [&] {
        TBriefErgebnis ergebnis = dm_briefe.BriefAusgeben(*brief, art, einstellungen());
        // A preview window opens only when the result has at least one page. Printing and mailing
        // show nothing here.
        if (art == BriefAusgabeArt::Vorschau && ergebnis.anzeige.pageCount() > 0)
            Tfrm_vorschau::anzeigen(std::move(ergebnis.anzeige), this);
    });
}

void Tfrm_kundenbriefe::btn_briefloeschenClick() {
    const std::optional<int> brief = gewaehlterBrief();
    if (!brief || !seam::ask(brieftexte::BriefLoeschenFrage, QString(), this))
        return;
    abfangen(this, [&] { BriefLoeschen(*brief); });
    // The reload sits outside abfangen, so it runs even when the deletion threw.
    uebersichtLaden();
}

void Tfrm_kundenbriefe::btn_aelterloeschenClick() {
    const QString text = d->ed_loeschdatum->text().trimmed();
    // Any text that does not parse in the form dd.MM.yyyy gives an invalid date, and the message
    // stops the deletion.
    const QDate datum = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!datum.isValid()) {
        seam::message(brieftexte::KeinGueltigesDatum, this);
        return;
    }
    if (!seam::ask(brieftexte::BriefeLoeschenFrage, QString(), this))
        return;
    // A second question is asked only when BriefeLoeschenFragtZweimal returns true for the entered
    // date and today.
    if (BriefeLoeschenFragtZweimal(datum, seam::today()) &&
        !seam::ask(brieftexte::JuengereLoeschenFrage, QString(), this))
        return;
    // The overview is reloaded and success is reported only if abfangen returns true.
    if (!abfangen(this, [&] { BriefeAelterAlsLoeschen(datum, text); }))
        return;
    uebersichtLaden();
    seam::message(brieftexte::DatenGeloescht, this);
}

void Tfrm_kundenbriefe::btn_vorlageloeschenClick() {
    QListWidgetItem* item = d->lb_vorlagen->currentItem();
    if (!item || !seam::ask(brieftexte::VorlageLoeschenFrage, QString(), this))
        return;
    // The title is copied before vorlagenLaden clears the list, because clearing deletes the item.
    const QString titel = item->text();
    abfangen(this, [&] {
        VorlageLoeschen(titel);
        vorlagenLaden();
    });
}

// ================================================================ settings

TBriefEinstellungen Tfrm_kundenbriefe::einstellungen() const {
    TBriefEinstellungen e;
    e.drucker = d->cb_drucker->currentText();
    e.papier = d->cb_papier->currentText();
    e.zufuhr = d->cb_zufuhr->currentText();
    e.anzahl = d->ed_anzahl->value();
    e.betreff = d->ed_subject->text();
    // Each line of the body becomes one list entry; "a\nb" gives ["a","b"]. einstellungenZeigen
    // joins the entries back with newlines.
    e.body = d->me_body->toPlainText().split(u'\n');
    e.bearbeiter = d->ed_bearbeiter->text();
    e.firmenkopf = d->cb_firmenkopf->isChecked();
    e.kundendaten = d->cb_kundendaten->isChecked();
    e.bearbeiterVonLogin = d->cb_BearbeitervonLogin->isChecked();
    return e;
}

void Tfrm_kundenbriefe::einstellungenZeigen(const TBriefEinstellungen& e) {
    {
        // Signals stay blocked while the list is rebuilt, so the clearing and refilling reach no
        // handler.
        const QSignalBlocker b(d->cb_drucker);
        d->cb_drucker->clear();
        // "Default" always comes first and appears only once, because an installed printer with
        // that same name is skipped.
        d->cb_drucker->addItem(QStringLiteral("Default"));
        for (const QString& p : seam::printers())
            if (p != QLatin1String("Default"))
                d->cb_drucker->addItem(p);
        // A saved printer that is not installed is appended, so the saved choice stays selected
        // instead of falling back.
        if (d->cb_drucker->findText(e.drucker) < 0)
            d->cb_drucker->addItem(e.drucker);
        d->cb_drucker->setCurrentText(e.drucker);
    }
    // Paper and bin are filled only after the printer is set, since their choices depend on that
    // printer.
    druckerListen(e.drucker, e.papier, e.zufuhr);
    d->ed_anzahl->setValue(e.anzahl);
    d->ed_subject->setText(e.betreff);
    d->me_body->setPlainText(e.body.join(u'\n'));
    d->ed_bearbeiter->setText(e.bearbeiter);
    d->cb_firmenkopf->setChecked(e.firmenkopf);
    d->cb_kundendaten->setChecked(e.kundendaten);
    d->cb_BearbeitervonLogin->setChecked(e.bearbeiterVonLogin);
}

void Tfrm_kundenbriefe::druckerListen(const QString& drucker, const QString& papier, const QString& zufuhr) {
    const Druckerausstattung a = druckerausstattung(drucker);
    d->cb_papier->clear();
    d->cb_papier->addItems(a.papiere);
    // A saved paper missing from this printer's list is appended, so the saved value still shows.
    if (d->cb_papier->findText(papier) < 0)
        d->cb_papier->addItem(papier);
    d->cb_papier->setCurrentText(papier);
    d->cb_zufuhr->clear();
    d->cb_zufuhr->addItems(a.zufuhren);
    // An empty bin selects the first entry, and a bin not in the list is appended and selected.
    if (!zufuhr.isEmpty() && d->cb_zufuhr->findText(zufuhr) < 0)
        d->cb_zufuhr->addItem(zufuhr);
    if (zufuhr.isEmpty())
        d->cb_zufuhr->setCurrentIndex(0);
    else
        d->cb_zufuhr->setCurrentText(zufuhr);
}

void Tfrm_kundenbriefe::cb_druckerChange() {
    // another printer: A4, its first bin, one copy
    druckerListen(d->cb_drucker->currentText(), QStringLiteral("A4"), QString());
    d->ed_anzahl->setValue(1);
}

} // namespace zelvano
