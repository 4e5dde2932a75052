/*
 * Builds the trip's contingent page of the plan window: the trip's KontingentZuVorgang rows,
 * edited in place in a grid, with a navigator, delete, save and cancel tool buttons, and a combo
 * box for the object type bound to the current row. The grid, the navigator and the field binder
 * all work on one DataSet, and the grid and the navigator both save through speichern(). The
 * constructor registers the page with ArtikelEmpfaengerListe so the article master can hand it
 * articles through artikelUebernehmen(), and the destructor removes it again. neuLesen() refills
 * the type list before the data, then reloads the binder.
 */
#include "plan/kontingentseite.h"

#include "core/udm_main.h"
#include "masterdata/u_artikelstammdaten.h"
#include "plan/planfenster_logik.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fieldbinder.h"
#include "platform/formhelpers.h"
#include "platform/navigator.h"
#include "platform/seams.h"
#include "trips/vorgang_logik.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// Name and article number come from the article and are not typed here.
class NurLesen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning no editor makes every column that uses this delegate read-only, although the grid
    // as a whole is editable.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

// A flat tool button that takes its icon from the parent's style; the object name lets tests find
// it.
QToolButton* werkzeug(const QString& name, QStyle::StandardPixmap bild, const QString& tipp, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(bild));
    b->setToolTip(tipp);
    b->setAutoRaise(true);
    return b;
}

// A plain column: field and title only, with the two remaining members left at their defaults.
DataSetModel::Column spalte(const QString& feld, const QString& titel) { return {feld, titel, {}, {}}; }

} // namespace

TKontingentSeite::TKontingentSeite(int idVg, QWidget* parent) : QWidget(parent), m_vorgang(idVg) {
    setObjectName(QStringLiteral("ts_artikel"));
    m_kontingent = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    m_kontingent->setSql(QStringLiteral("select KontingentZuVorgang.* from KontingentZuVorgang "
                                        "where KontingentZuVorgang.ID_VG =:ID_VG order by KontingentZuVorgang.Artikel"));
    m_kontingent->setUpdateTable(QStringLiteral("KontingentZuVorgang"));
    m_kontingent->setParam(QStringLiteral("ID_VG"), idVg);
    // A row made here starts as a contingent row of the trip does.
    m_kontingent->onNewRecord = [this](DataSet& ds) {
        ds.setValue(QStringLiteral("ID_VG"), m_vorgang);
        for (const char* feld : {"Verfuegbar", "VerfuegbarVorlage", "Preis1", "Preis2", "Preis3", "Einkaufspreis"})
            ds.setValue(QString::fromLatin1(feld), 0.0);
        ds.setValue(QStringLiteral("Menge1"), 1.0);
        ds.setValue(QStringLiteral("Menge2"), 1.0);
        ds.setValue(QStringLiteral("DatumZeit"), seam::now());
        ds.setValue(QStringLiteral("Tischtyp"), KeinObjekttyp);
    };

    gr_kontingent = new DataGrid(this);
    gr_kontingent->setObjectName(QStringLiteral("gr_kontingent"));
    gr_kontingent->setDataSet(m_kontingent);
    gr_kontingent->setColumns({spalte(QStringLiteral("Name"), QStringLiteral("Name")),
                               spalte(QStringLiteral("Artikel"), QStringLiteral("Position")),
                               amountColumn(QStringLiteral("Preis1"), QStringLiteral("Preis1")),
                               amountColumn(QStringLiteral("Preis2"), QStringLiteral("Preis2")),
                               amountColumn(QStringLiteral("Preis3"), QStringLiteral("Preis3")),
                               amountColumn(QStringLiteral("Einkaufspreis"), QStringLiteral("Einkauf")),
                               spalte(QStringLiteral("Verfuegbar"), QStringLiteral("Verfuegbar")),
                               spalte(QStringLiteral("Menge1"), QStringLiteral("Menge"))});
    // Only the widths of the first two columns, Name and Position, are set.
    gr_kontingent->setColumnWidths({200, 90});
    gr_kontingent->setEditable(true);
    // One delegate serves both columns; parenting it to the view ties its lifetime to the view.
    auto* nurLesen = new NurLesen(gr_kontingent->view());
    gr_kontingent->view()->setItemDelegateForColumn(0, nurLesen);
    gr_kontingent->view()->setItemDelegateForColumn(1, nurLesen);
    // The grid and the navigator both call speichern() before they leave a row, so a refused post
    // leaves the row in edit instead of moving on.
    gr_kontingent->setSaveHook([this] { return speichern(); });
    connect(gr_kontingent, &DataGrid::editFailed, this, [this](const QString& meldung) { seam::error(meldung, this); });

    nav_kontingent = new Navigator(this);
    nav_kontingent->setObjectName(QStringLiteral("nav_kontingent"));
    nav_kontingent->setDataSet(m_kontingent);
    nav_kontingent->setSaveHook([this] { return speichern(); });
    // The page-step buttons are hidden; single-row moves and the other navigator buttons stay.
    nav_kontingent->button(Navigator::Button::PriorPage)->hide();
    nav_kontingent->button(Navigator::Button::NextPage)->hide();
    btn_kontingent_loeschen = werkzeug(QStringLiteral("btn_kontingent_loeschen"), QStyle::SP_TrashIcon, QStringLiteral("Löschen"), this);
    btn_kontingent_speichern = werkzeug(QStringLiteral("btn_kontingent_speichern"), QStyle::SP_DialogApplyButton, QStringLiteral("Speichern"), this);
    btn_kontingent_abbrechen = werkzeug(QStringLiteral("btn_kontingent_abbrechen"), QStyle::SP_DialogCancelButton, QStringLiteral("Abbrechen"), this);

    auto* lbl_tischtyp = new QLabel(QStringLiteral("Artikel bei Rechnung  vortragen für:"), this);
    cb_tischtyp = new QComboBox(this);
    cb_tischtyp->setObjectName(QStringLiteral("cb_tischtyp"));
    cb_tischtyp->setMinimumContentsLength(20);
    lbl_tischtyp->setBuddy(cb_tischtyp);
    btn_artikel_hinzufuegen = knopf(QStringLiteral("btn_artikel_hinzufuegen"), QStringLiteral("Artikel hinzufügen"), this);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(nav_kontingent);
    leiste->addWidget(btn_kontingent_loeschen);
    leiste->addWidget(btn_kontingent_speichern);
    leiste->addWidget(btn_kontingent_abbrechen);
    leiste->addSpacing(12);
    leiste->addWidget(lbl_tischtyp);
    leiste->addWidget(cb_tischtyp);
    leiste->addStretch(1);
    leiste->addWidget(btn_artikel_hinzufuegen);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(4, 4, 4, 4);
    aussen->addLayout(leiste);
    aussen->addWidget(gr_kontingent, 1);

    // typenFuellen() runs before bind() so the combo box already holds every type value when the
    // binder first looks for the current row's Tischtyp.
    m_binder = new FieldBinder(m_kontingent, this);
    typenFuellen();
    m_binder->bind(cb_tischtyp, QStringLiteral("Tischtyp"));

    connect(btn_kontingent_loeschen, &QToolButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(btn_kontingent_speichern, &QToolButton::clicked, this, [this] {
        // Posts only a row that is in edit; abfangen wraps the post.
        abfangen(this, [&] {
            if (m_kontingent->isEditing())
                m_kontingent->post();
        });
    });
    connect(btn_kontingent_abbrechen, &QToolButton::clicked, this, [this] { btn_abbrechenClick(); });
    connect(btn_artikel_hinzufuegen, &QPushButton::clicked, this, [this] { btn_artikel_hinzufuegenClick(); });

    // Opens only after the binder and all handlers exist, so the first current row is already
    // served by them.
    m_kontingent->open();
    ArtikelEmpfaengerListe::add(artikelauswahl::Kontingent, this);
}

// Leaving the receiver list first means the article master can no longer hand articles to this
// page once its destruction has begun.
TKontingentSeite::~TKontingentSeite() {
    ArtikelEmpfaengerListe::remove(this);
    handlerTrennen(this);
}

void TKontingentSeite::typenFuellen() {
    // The blocker keeps the combo box from emitting change signals while it is cleared and
    // refilled, so handlers connected to it never see the interim selections.
    const QSignalBlocker sperre(cb_tischtyp);
    cb_tischtyp->clear();
    // The union adds the KeinObjekttyp entry (-17) next to the stored types, labelled with
    // planfenstertexte::KeinObjekt; ordering by the first column puts it ahead of positive type
    // numbers.
    QSqlQuery q = dm_datenbank->Datenbank_Verbindung.query(
        QStringLiteral("select ID_TypNr, Bezeichnung from GastroObjektTypen union select -17, %1 order by 1")
            .arg(sqlQuote(planfenstertexte::KeinObjekt)));
    while (q.next())
        cb_tischtyp->addItem(q.value(1).toString(), q.value(0).toInt());
}

// The types are read first, so a type added elsewhere can be shown once the rows are read again;
// load() then puts the current row's type into the combo box.
void TKontingentSeite::neuLesen() {
    typenFuellen();
    if (m_kontingent->isOpen())
        m_kontingent->refresh();
    else
        m_kontingent->open();
    m_binder->load();
}

bool TKontingentSeite::speichern() {
    if (!m_kontingent->isEditing())
        return true;
    // A DbError is turned into false, so callers such as the grid, the navigator and
    // speichernOderVerwerfen() decide what happens to the refused row.
    try {
        m_kontingent->post();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void TKontingentSeite::speichernOderVerwerfen() {
    // The change is discarded only when the save failed and the row is still in edit.
    if (!speichern() && m_kontingent->isEditing())
        m_kontingent->cancel();
}

void TKontingentSeite::btn_loeschenClick() {
    // Nothing happens without an open, non-empty set with a current row.
    if (!m_kontingent->isOpen() || m_kontingent->isEmpty() || m_kontingent->currentIndex() < 0)
        return;
    if (!seam::ask(QStringLiteral("Datensatz löschen?"), QString(), this))
        return;
    abfangen(this, [&] {
        // A pending edit is discarded first, so remove() does not run while the row is in edit.
        if (m_kontingent->isEditing())
            m_kontingent->cancel();
        m_kontingent->remove();
    });
}

// After the cancel, load() puts the stored type of the current row back into the combo box.
void TKontingentSeite::btn_abbrechenClick() {
    if (m_kontingent->isEditing())
        m_kontingent->cancel();
    m_binder->load();
}

void TKontingentSeite::btn_artikel_hinzufuegenClick() {
    // Without the article master form there is nothing to pick from, so the click is ignored.
    if (!m_kontingent->isOpen() || !frm_artikelstammdaten)
        return;
    // A pending change is kept before the master comes up.
    if (!abfangen(this, [&] {
            if (m_kontingent->isEditing())
                m_kontingent->post();
        }))
        return;
    frm_artikelstammdaten->alsAuswahlZeigen(artikelauswahl::Kontingent);
}

// The caller code is not used: the page only takes contingent articles.
void TKontingentSeite::artikelUebernehmen(const QString&, const TArtikelDaten& artikel) {
    speichern();
    // False means the article is already in the trip's contingent; the message tells the user so,
    // and the page is still read again.
    if (!KontingentArtikelAufnehmen(m_vorgang, artikel))
        seam::message(vorgangtexte::ArtikelBereitsImKontingent, this);
    m_kontingent->refresh();
    // Moves to the row of the handed article, whether it was just added or was already there, and
    // shows its type.
    m_kontingent->locate(QStringLiteral("Artikel"), {artikel.Artikel});
    m_binder->load();
}

} // namespace zelvano
