/*
 * Builds the export dialog around an ExportTabelle it owns: one radio button per format, a file
 * field with a browse button, a row count and a progress bar. The button ids are the ExportFormat
 * values, so format() reads the choice straight back from the group. Changing the format keeps the
 * file's base name and swaps its ending. Exporting calls exportieren with a callback that moves
 * the progress bar, then shows the outcome through the seam message functions.
 */
#include "platform/exportdialog.h"

#include "platform/seams.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelvano {

namespace {
// The ending formatGewechselt puts on the file name; the clipboard has none, as its file field is
// disabled.
QString endung(ExportFormat f) {
    switch (f) {
    case ExportFormat::Text: return QStringLiteral(".csv");
    case ExportFormat::Html: return QStringLiteral(".html");
    case ExportFormat::Excel: return QStringLiteral(".xlsx");
    case ExportFormat::Odf: return QStringLiteral(".odt");
    case ExportFormat::Xml: return QStringLiteral(".xml");
    case ExportFormat::SqliteTabelle: return QStringLiteral(".db");
    case ExportFormat::Rtf: return QStringLiteral(".rtf");
    case ExportFormat::Pdf: return QStringLiteral(".pdf");
    case ExportFormat::Zwischenablage: return {};
    }
    return {};
}
} // namespace

ExportDialog::ExportDialog(ExportTabelle tabelle, QWidget* parent) : QDialog(parent), m_tabelle(std::move(tabelle)) {
    setObjectName(QStringLiteral("frm_export"));
    setWindowTitle(QStringLiteral("Export"));
    auto* layout = new QVBoxLayout(this);

    auto* box = new QGroupBox(QStringLiteral("Format"), this);
    auto* grid = new QGridLayout(box);
    m_formate = new QButtonGroup(this);
    int i = 0;
    for (ExportFormat f : exportFormate()) {
        auto* rb = new QRadioButton(exportFormatName(f), box);
        rb->setObjectName(QStringLiteral("rb_format_%1").arg(static_cast<int>(f)));
        m_formate->addButton(rb, static_cast<int>(f));
        // Places buttons five to a column, so the nine formats fill indexes 0–4 in the first
        // column and 5–8 in the second.
        grid->addWidget(rb, i % 5, i / 5);
        ++i;
    }
    // Excel is the default, and the initial file name takes its ending: Export.xlsx in the home
    // directory.
    m_formate->button(static_cast<int>(ExportFormat::Excel))->setChecked(true);
    layout->addWidget(box);

    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(new QLabel(QStringLiteral("Datei:"), this));
    ed_datei = new QLineEdit(this);
    ed_datei->setObjectName(QStringLiteral("ed_datei"));
    dateiZeile->addWidget(ed_datei, 1);
    btn_datei = new QPushButton(QStringLiteral("..."), this);
    btn_datei->setObjectName(QStringLiteral("btn_datei"));
    dateiZeile->addWidget(btn_datei);
    layout->addLayout(dateiZeile);

    lbl_zeilen = new QLabel(QStringLiteral("%1 Zeilen").arg(m_tabelle.zeilen), this);
    lbl_zeilen->setObjectName(QStringLiteral("lbl_zeilen"));
    layout->addWidget(lbl_zeilen);
    pb_fortschritt = new QProgressBar(this);
    pb_fortschritt->setObjectName(QStringLiteral("pb_fortschritt"));
    // The range is at least 1 so an empty table still gets a valid bar, which is filled on
    // success.
    pb_fortschritt->setRange(0, qMax(1, m_tabelle.zeilen));
    pb_fortschritt->setValue(0);
    layout->addWidget(pb_fortschritt);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_exportieren = new QPushButton(QStringLiteral("Exportieren"), this);
    btn_exportieren->setObjectName(QStringLiteral("btn_exportieren"));
    btn_exportieren->setDefault(true);
    btn_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btn_abbrechen->setObjectName(QStringLiteral("btn_abbrechen"));
    knoepfe->addWidget(btn_exportieren);
    knoepfe->addWidget(btn_abbrechen);
    layout->addLayout(knoepfe);

    ed_datei->setText(QDir::homePath() + QStringLiteral("/Export") + endung(format()));
    connect(m_formate, &QButtonGroup::idClicked, this, [this] { formatGewechselt(); });
    connect(btn_datei, &QPushButton::clicked, this, [this] { btn_dateiClick(); });
    // The dialog closes only after a successful export; on failure it stays open so the user can
    // change format or file.
    connect(btn_exportieren, &QPushButton::clicked, this, [this] {
        if (btn_exportierenClick())
            accept();
    });
    connect(btn_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// checkedId is -1 when nothing is checked; the constructor checks Excel, so a button is checked
// from the start.
ExportFormat ExportDialog::format() const { return static_cast<ExportFormat>(m_formate->checkedId()); }

// setChecked doesn't emit idClicked, so the file field and its ending are updated here directly.
void ExportDialog::setFormat(ExportFormat f) {
    m_formate->button(static_cast<int>(f))->setChecked(true);
    formatGewechselt();
}

QString ExportDialog::datei() const { return ed_datei->text().trimmed(); }
void ExportDialog::setDatei(const QString& pfad) { ed_datei->setText(pfad); }

// For the clipboard the file field and browse button are disabled but keep their text. Otherwise
// the directory and base name stay and only the ending changes: Listen/Liste.csv switched to PDF
// becomes Listen/Liste.pdf. completeBaseName keeps inner dots, so a.b.csv becomes a.b.pdf. An
// empty field stays empty.
void ExportDialog::formatGewechselt() {
    const bool datei = format() != ExportFormat::Zwischenablage;
    ed_datei->setEnabled(datei);
    btn_datei->setEnabled(datei);
    if (datei) {
        // keep the name, change the ending
        const QFileInfo fi(ed_datei->text());
        if (!fi.fileName().isEmpty())
            ed_datei->setText(fi.dir().filePath(fi.completeBaseName() + endung(format())));
    }
}

// A cancelled file dialog returns an empty path and leaves the field as it was.
void ExportDialog::btn_dateiClick() {
    const QString pfad = seam::saveFileName(QStringLiteral("Exportdatei wählen"), ed_datei->text(),
                                            exportFilter(format()), this);
    if (!pfad.isEmpty())
        ed_datei->setText(pfad);
}

// Disables the export button while the export runs so it can't start twice. processEvents in the
// callback repaints the bar but skips user input, and the callback always returns true, so the
// dialog offers no abort. Failures arrive as DbError, the base of ExportFehler, and are shown as
// an error box with the dialog left open.
bool ExportDialog::btn_exportierenClick() {
    pb_fortschritt->setValue(0);
    btn_exportieren->setEnabled(false);
    try {
        exportieren(m_tabelle, format(), datei(), [this](int erledigt, int) {
            pb_fortschritt->setValue(erledigt);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
    } catch (const DbError& e) {
        btn_exportieren->setEnabled(true);
        seam::error(e.message(), this);
        return false;
    }
    btn_exportieren->setEnabled(true);
    pb_fortschritt->setValue(pb_fortschritt->maximum());
    // The clipboard message counts rows; a file export names the trimmed path.
    if (format() == ExportFormat::Zwischenablage)
        seam::message(QStringLiteral("%1 Zeilen wurden in die Zwischenablage kopiert.").arg(m_tabelle.zeilen), this);
    else
        seam::message(QStringLiteral("Export abgeschlossen: %1").arg(datei()), this);
    return true;
}

} // namespace zelvano
