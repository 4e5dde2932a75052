// The position editor of the entry tab: the fields' rules when entered and
// left, the price list, appending, inserting and deleting positions.
#include "documents/belegerfassung.h"

#include "core/u_funktionen.h"
#include "documents/belegerfassung_p.h"
#include "documents/udm_rechnungen.h"
#include "masterdata/artikelauswahl.h"
#include "masterdata/u_artikelstammdaten.h"
#include "platform/dataset.h"
#include "platform/fehler.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zelvano {

// ================================================================ positions

bool TBelegerfassung::positionSpeichern() {
    if (!m_positionen->isEditing())
        return true;
    return abfangen(this, [&] { m_positionen->post(); });
}

// Leaves the dataset alone when it is closed or a pending edit cannot be stored, since
// positionSpeichern returns false then. Moving to the last row first puts the new row at the end,
// and the immediate post stores it as an empty row that the editor then fills.
void TBelegerfassung::positionAnhaengen() {
    if (!m_positionen->isOpen() || !positionSpeichern())
        return;
    m_positionen->last();
    m_positionen->append();
    m_positionen->post();
}

// With an switched off, these five fields are reachable only by clicking, so Tab skips them;
// StrongFocus puts them back in the Tab order.
void TBelegerfassung::tabStopps(bool an) {
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cb_preis, ui->ed_rabatt, ui->ed_artikel, ui->ed_artikelname,
                                                      ui->ed_einheit})
        w->setFocusPolicy(an ? Qt::StrongFocus : Qt::ClickFocus);
}

void TBelegerfassung::ed_artikelEnter() {
    // Tab runs from the article straight to the quantity.
    tabStopps(false);
    // The row and its trimmed article are remembered on entry, so ed_artikelExit can skip the
    // lookup when neither has changed; without a current row these are -1 and an empty string.
    const bool zeile = m_positionen->isOpen() && m_positionen->currentIndex() >= 0;
    m_artikelZeile = zeile ? m_positionen->currentIndex() : -1;
    m_artikelBeimBetreten = zeile ? m_positionen->asString(QStringLiteral("Artikel")).trimmed() : QString();
}

// F3 brings the skipped fields back into the Tab order and moves to the article name with its text
// selected, ready to be overwritten.
void TBelegerfassung::ed_artikelF3() {
    tabStopps(true);
    ui->ed_artikelname->setFocus();
    ui->ed_artikelname->selectAll();
}

// F5 opens the article master as a picker for invoices, starting from the typed text; nothing
// happens when that form does not exist.
void TBelegerfassung::ed_artikelF5() {
    if (frm_artikelstammdaten)
        frm_artikelstammdaten->alsAuswahlZeigen(artikelauswahl::Rechnung, ui->ed_artikel->text().trimmed());
}

// There is nothing to check without a current row or with a blank article, and no lookup when the
// same row still holds the article it had on entry.
void TBelegerfassung::ed_artikelExit() {
    if (!m_positionen->isOpen() || m_positionen->currentIndex() < 0)
        return;
    const QString artikel = m_positionen->asString(QStringLiteral("Artikel")).trimmed();
    if (artikel.isEmpty())
        return;
    if (m_positionen->currentIndex() == m_artikelZeile && artikel == m_artikelBeimBetreten)
        return;
    ui->ed_suche_artikel->clear();
    // When ArtikelFeldVerlassen rejects the article, the message is shown and the focus returns to
    // the article field; only an accepted article refreshes the price list.
    abfangen(this, [&] {
        if (!ArtikelFeldVerlassen(*m_positionen, vorgangsnummer())) {
            meldung(erfassungstexte::ArtikelNichtImArtikelstamm());
            ui->ed_artikel->setFocus();
            return;
        }
        preislisteAktualisieren();
    });
}

// A quantity needs a row with an article, so entering the quantity field without one sends the
// focus back to the article.
void TBelegerfassung::ed_mengeEnter() {
    if (!m_positionen->isOpen() || m_positionen->currentIndex() < 0 ||
        m_positionen->asString(QStringLiteral("Artikel")).trimmed().isEmpty())
        ui->ed_artikel->setFocus();
}

void TBelegerfassung::ed_mengeExit() {
    if (!m_positionen->isOpen())
        return;
    // interpretText takes over text still being typed into the spin box's value before the row
    // rules read the quantity.
    ui->ed_menge->interpretText();
    // A quantity refused by MengeVerlassen or by the price list lookup puts the focus back into
    // the quantity field.
    const bool ok = abfangen(this, [&] {
        MengeVerlassen(*m_positionen, vorgangsnummer());
        preislisteAktualisieren();
    });
    // A refused quantity is typed again.
    if (!ok)
        ui->ed_menge->setFocus();
}

void TBelegerfassung::cb_preisExit() {
    if (!m_positionen->isOpen() || m_positionen->currentIndex() < 0)
        return;
    const QString text = ui->cb_preis->currentText().trimmed();
    double preis = 0;
    // Blank text counts as a price of 0; text that TextZuDouble rejects leaves the row unchanged
    // and shows the stored price again.
    if (!abfangen(this, [&] { preis = text.isEmpty() ? 0 : TextZuDouble(text); })) {
        preisZeigen();
        return;
    }
    const bool ok = abfangen(this, [&] {
        // The row is written only when the price really differs, so leaving the field unchanged
        // does not alter the row.
        if (preis != m_positionen->asDouble(QStringLiteral("Preis")))
            m_positionen->setValue(QStringLiteral("Preis"), preis);
        PreisOderRabattVerlassen(*m_positionen);
    });
    // A refused price shows the stored one again.
    if (!ok)
        preisZeigen();
}

void TBelegerfassung::ed_rabattExit() {
    if (!m_positionen->isOpen())
        return;
    // As with the quantity, text still being typed becomes the value before the price and discount
    // rules run.
    ui->ed_rabatt->interpretText();
    abfangen(this, [&] { PreisOderRabattVerlassen(*m_positionen); });
}

void TBelegerfassung::preisZeigen() {
    const bool zeile = m_positionen->isOpen() && m_positionen->currentIndex() >= 0;
    // The blocker keeps setEditText from emitting the combo's signals while the text is rewritten.
    // Without a current row the text is empty.
    const QSignalBlocker b(ui->cb_preis);
    ui->cb_preis->setEditText(zeile ? PreisText(m_positionen->asDouble(QStringLiteral("Preis"))) : QString());
}

void TBelegerfassung::preislisteAktualisieren() {
    QStringList preise;
    QString verfuegbar;
    const bool zeile = m_positionen->isOpen() && m_positionen->currentIndex() >= 0;
    const QString artikel = zeile ? m_positionen->asString(QStringLiteral("Artikel")) : QString();
    // With no current row or a blank article no lookup is made, so both the list and the
    // availability end up empty.
    if (!artikel.trimmed().isEmpty()) {
        abfangen(this, [&] {
            preise = Preisliste(artikel, vorgangsnummer());
            verfuegbar = Verfuegbarkeit(vorgangsnummer(), artikel);
        });
    }
    {
        // The combo is rebuilt in every case, so prices of an earlier article do not remain;
        // clear() also empties the edit text, which preisZeigen fills again below.
        const QSignalBlocker b(ui->cb_preis);
        ui->cb_preis->clear();
        ui->cb_preis->addItems(preise);
    }
    m_zustand.verfuegbar = verfuegbar;
    preisZeigen();
}

void TBelegerfassung::btn_positionanfuegenClick() {
    // The focus goes to the article field even when appending failed.
    abfangen(this, [&] { positionAnhaengen(); });
    ui->ed_artikel->setFocus();
}

void TBelegerfassung::btn_positioneinfuegenClick() {
    if (!m_positionen->isOpen())
        return;
    // Only a failed save sets this to false; the append path and an error after the save still
    // move the focus.
    bool gespeichert = true;
    abfangen(this, [&] {
        if (m_positionen->currentIndex() < 0 || m_positionen->asString(QStringLiteral("Artikel")).trimmed().isEmpty()) {
            positionAnhaengen();
            return;
        }
        gespeichert = positionSpeichern();
        if (!gespeichert)
            return;
        // Example: on the row with ID 7, the set is closed while LueckeFuerPositionLokal(7) runs
        // and is then reopened on row 7. m_neueId holds 8 only while append runs and is reset to 0
        // whether append succeeds or throws.
        const int n = m_positionen->asInt(QStringLiteral("ID_Artikelposition"));
        m_positionen->close();
        LueckeFuerPositionLokal(n);
        m_positionen->open();
        m_positionen->locate(QStringLiteral("ID_Artikelposition"), {n});
        m_neueId = n + 1;
        try {
            m_positionen->append();
        } catch (...) {
            m_neueId = 0;
            throw;
        }
        m_neueId = 0;
        m_positionen->post();
        // In the order of the key the new row follows the remembered one.
        m_positionen->locate(QStringLiteral("ID_Artikelposition"), {n + 1});
    });
    // A row that cannot be stored keeps the focus where it is.
    if (gespeichert)
        ui->ed_artikel->setFocus();
}

void TBelegerfassung::nav_positionenLoeschen() {
    if (!m_positionen->isOpen() || m_positionen->currentIndex() < 0)
        return;
    abfangen(this, [&] {
        // The deletion is logged only in change mode with a changed document loaded, and under
        // that document's number.
        m_positionen->remove();
        if (aenderungsmodus() && m_zustand.geaendert)
            Protokoll(erfassungstexte::PositionGeloeschtProtokoll(m_zustand.geaendert->nummer));
    });
}

void TBelegerfassung::btn_artikelerstellenClick() {
    // The article master without a caller code: "Artikel übergeben" only saves.
    if (frm_artikelstammdaten)
        frm_artikelstammdaten->alsAuswahlZeigen(QString(), ui->ed_artikel->text().trimmed());
}

} // namespace zelvano
