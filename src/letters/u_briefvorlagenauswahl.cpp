/*
 * A dialog for choosing a letter template, listing the title column of KundenbriefeVorlagen sorted
 * by title. The query opens on showing if it is closed, and done closes it, so each showing reads
 * the table afresh. "Vorlage übergeben" or a double click stores the current row's BriefText in
 * m_text and accepts; "Schliessen" rejects. Callers read vorlagenText after exec returns Accepted.
 */
#include "letters/u_briefvorlagenauswahl.h"

#include "core/udm_main.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace zelvano {

struct Tfrm_briefvorlagenauswahl::Private {
    DataSet* qry_vorlagen = nullptr;
    DataGrid* gr_vorlagen = nullptr;
    QPushButton* btn_uebergeben = nullptr;
    QPushButton* btn_schliessen = nullptr;
};

Tfrm_briefvorlagenauswahl::Tfrm_briefvorlagenauswahl(QWidget* parent) : QDialog(parent), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("frm_briefvorlagenauswahl"));
    setWindowTitle(QStringLiteral("Briefvorlage auswählen"));
    auto* layout = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Vorlage auswählen (anklicken) und Übergeben Knopf klicken"), this);
    hinweis->setObjectName(QStringLiteral("lbl_hinweis"));
    layout->addWidget(hinweis);
    d->qry_vorlagen = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    d->qry_vorlagen->setSql(QStringLiteral("select * from KundenbriefeVorlagen order by VorlagenTitel"));
    d->gr_vorlagen = new DataGrid(this);
    d->gr_vorlagen->setObjectName(QStringLiteral("gr_vorlagen"));
    d->gr_vorlagen->setDataSet(d->qry_vorlagen);
    d->gr_vorlagen->setColumns({{QStringLiteral("VorlagenTitel"), QStringLiteral("Vorlagentitel"), {}, {}}});
    d->gr_vorlagen->setColumnWidths({300});
    layout->addWidget(d->gr_vorlagen, 1);
    d->btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QStringLiteral("Vorlage übergeben"), this);
    d->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    layout->addLayout(knopfzeile({d->btn_uebergeben}, {d->btn_schliessen}));
    connect(d->btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    connect(d->btn_schliessen, &QPushButton::clicked, this, [this] { reject(); });
    connect(d->gr_vorlagen->view(), &QTableView::doubleClicked, this, [this] { btn_uebergebenClick(); });
    resize(420, 420);
}

Tfrm_briefvorlagenauswahl::~Tfrm_briefvorlagenauswahl() { handlerTrennen(this); }

void Tfrm_briefvorlagenauswahl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The open runs inside abfangen, so a failing query leaves the dialog shown with an empty
    // list.
    if (!d->qry_vorlagen->isOpen())
        abfangen(this, [&] { d->qry_vorlagen->open(); });
}

void Tfrm_briefvorlagenauswahl::done(int result) {
    // Closing here covers accept, reject and closing the window alike.
    d->qry_vorlagen->close();
    QDialog::done(result);
}

void Tfrm_briefvorlagenauswahl::btn_uebergebenClick() {
    // only a selected template is handed over
    if (!d->qry_vorlagen->isOpen() || d->qry_vorlagen->currentIndex() < 0 ||
        !d->gr_vorlagen->view()->selectionModel()->hasSelection())
        return;
    m_text = d->qry_vorlagen->asString(QStringLiteral("BriefText"));
    accept();
}

} // namespace zelvano
