/*
 * Shows the stored versions of one document in a read-only table and opens the archived file of
 * the chosen version. The dialog keeps the document key and the version list read by
 * aktualisieren. The table rows are built from that list in the same order, so a row index is also
 * the index into m_versionen used by btn_oeffnenClick. Versions without an archive entry show
 * "nicht archiviert" and are not opened.
 */
#include "documents/u_belegversionen.h"

#include "core/pfade.h"
#include "documents/u_belegversionen_p.h"
#include "platform/betrag.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"
#include "platform/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// An invalid time shows as an empty cell rather than a placeholder text.
QString zeit(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(); }

// A missing amount gives an empty cell instead of a formatted zero.
QString betrag(const std::optional<double>& b) { return b ? formatBetrag(*b) : QString(); }

QString belegText(const TBelegSchluessel& b) {
    // Example: an invoice numbered 17 in period 3 reads "Rechnung Nr. 17, Periode 3".
    return QStringLiteral("%1 Nr. %2, Periode %3")
        .arg(b.art == Belegart::Rechnung ? QStringLiteral("Rechnung") : QStringLiteral("Anmeldung"))
        .arg(b.nummer)
        .arg(b.periode);
}

} // namespace

Tfrm_belegversionen::Tfrm_belegversionen(const TBelegSchluessel& beleg, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui>()), m_beleg(beleg) {
    setObjectName(QStringLiteral("frm_belegversionen"));
    setWindowTitle(QStringLiteral("Belegversionen"));
    auto* layout = new QVBoxLayout(this);
    ui->lbl_beleg = new QLabel(belegText(beleg), this);
    ui->lbl_beleg->setObjectName(QStringLiteral("lbl_beleg"));
    QFont f = ui->lbl_beleg->font();
    f.setBold(true);
    ui->lbl_beleg->setFont(f);
    layout->addWidget(ui->lbl_beleg);

    ui->gr_versionen = new QTableWidget(this);
    ui->gr_versionen->setObjectName(QStringLiteral("gr_versionen"));
    // Nine columns, in the same order as the cells built in aktualisieren; changing one means
    // changing both.
    ui->gr_versionen->setColumnCount(9);
    ui->gr_versionen->setHorizontalHeaderLabels({QStringLiteral("Version"), QStringLiteral("Archiviert am"),
                                                 QStringLiteral("von"), QStringLiteral("Gesamtbetrag"),
                                                 QStringLiteral("Geändert am"), QStringLiteral("geändert von"),
                                                 QStringLiteral("Betrag vorher"), QStringLiteral("Datei"),
                                                 QStringLiteral("SHA-256")});
    // One whole row at a time and no editing, since a row stands for one version and the cells
    // only mirror m_versionen.
    ui->gr_versionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->gr_versionen->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->gr_versionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->gr_versionen->verticalHeader()->hide();
    ui->gr_versionen->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(ui->gr_versionen, 1);

    ui->lbl_archivordner = new QLabel(QStringLiteral("Archivordner: ") + QDir::toNativeSeparators(Archivordner()), this);
    ui->lbl_archivordner->setObjectName(QStringLiteral("lbl_archivordner"));
    ui->lbl_archivordner->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ui->lbl_archivordner);

    ui->btn_oeffnen = knopf(QStringLiteral("btn_oeffnen"), QStringLiteral("PDF öffnen"), this);
    ui->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), QStringLiteral("Schliessen"), this);
    layout->addLayout(knopfzeile({ui->btn_oeffnen}, {ui->btn_schliessen}));
    connect(ui->btn_oeffnen, &QPushButton::clicked, this, [this] { btn_oeffnenClick(); });
    connect(ui->btn_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->gr_versionen, &QTableWidget::cellDoubleClicked, this, [this] { btn_oeffnenClick(); });
    resize(1000, 420);
    aktualisieren();
}

Tfrm_belegversionen::~Tfrm_belegversionen() { handlerTrennen(this); }

void Tfrm_belegversionen::aktualisieren() {
    // The list is cleared first, so a failed read leaves an empty table and a disabled open button
    // rather than the old rows.
    m_versionen.clear();
    abfangen(this, [&] { m_versionen = BelegVersionenLesen(m_beleg); });
    QTableWidget* g = ui->gr_versionen;
    g->setRowCount(int(m_versionen.size()));
    for (int r = 0; r < m_versionen.size(); ++r) {
        const TBelegVersion& v = m_versionen[r];
        const QStringList zellen{
            QString::number(v.version),
            v.archiv ? zeit(v.archiv->erstellt) : QStringLiteral("nicht archiviert"),
            v.archiv ? v.archiv->benutzer : QString(),
            v.archiv ? formatBetrag(v.archiv->gesamtbetrag) : QString(),
            zeit(v.geaendertAm),
            v.geaendertVon,
            betrag(v.betragAlt),
            v.archiv ? QFileInfo(v.archiv->datei).fileName() : QString(),
            v.archiv ? v.archiv->sha256 : QString()};
        for (int c = 0; c < zellen.size(); ++c) {
            auto* item = new QTableWidgetItem(zellen[c]);
            // Version, archived total and previous amount are numbers and are aligned right.
            if (c == 0 || c == 3 || c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
    }
    g->resizeColumnsToContents();
    // The last row is selected, so the open button acts on it without a click.
    if (!m_versionen.isEmpty())
        g->selectRow(int(m_versionen.size()) - 1);
    ui->btn_oeffnen->setEnabled(!m_versionen.isEmpty());
}

void Tfrm_belegversionen::btn_oeffnenClick() {
    const int r = ui->gr_versionen->currentRow();
    // A row index outside the list, as when nothing is selected, does nothing.
    if (r < 0 || r >= m_versionen.size())
        return;
    const TBelegVersion& v = m_versionen[r];
    if (!v.archiv) {
        seam::message(QStringLiteral("Version %1 wurde nicht archiviert.").arg(v.version), this);
        return;
    }
    abfangen(this, [&] {
        // checks the file against its hash; a workstation without the file
        // opens a copy of the one kept in the database
        const QByteArray daten = ArchivInhalt(m_beleg, *v.archiv);
        // The content is read in any case; only when the archived path is no file on this
        // workstation is it written to a temporary copy.
        QString pfad = v.archiv->pfad();
        if (!QFileInfo(pfad).isFile()) {
            const QString ordner = QDir::tempPath() + QStringLiteral("/zelvano-archivkopien/");
            QDir().mkpath(ordner);
            // Copies keep the archived file name, so opening the same version again overwrites the
            // earlier copy (Truncate).
            pfad = ordner + QFileInfo(v.archiv->datei).fileName();
            QFile kopie(pfad);
            // A short write counts as failure just like a failed open, so an incomplete copy is
            // never handed to the viewer.
            if (!kopie.open(QIODevice::WriteOnly | QIODevice::Truncate) || kopie.write(daten) != daten.size())
                throw BelegFehler(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(pfad));
        }
        if (!seam::openFile(pfad))
            throw BelegFehler(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(pfad));
    });
}

void BelegversionenZeigen(QWidget* parent, int firma, Belegart art, int periode, int nummer) {
    // The dialog lives on the stack, and exec blocks until it is closed.
    Tfrm_belegversionen dialog({firma, art, periode, nummer}, parent);
    dialog.exec();
}

} // namespace zelvano
