/*
 * Edits the rich text Zusatztext1 of the current row of a positions data set. A FieldBinder binds
 * that field straight to the editor, beside a grid of text modules. The module list is opened on
 * each show that the program triggers and closed in done, whatever the result. A double click on a
 * module passes its B_Text to BausteinEinsetzen for the same row. Both buttons only accept,
 * because the edits are already in the row.
 */
#include "documents/u_texteerfassen.h"

#include "documents/texte_logik.h"
#include "documents/texte_p.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/formhelpers.h"
#include "platform/richtexteditor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zelvano {

Tfrm_texteerfassen::Tfrm_texteerfassen(DataSet& positionen, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui>()), m_positionen(positionen) {
    setObjectName(QStringLiteral("frm_texteerfassen"));
    setWindowTitle(textetexte::TexteErfassen);
    m_bausteine = textbausteineDatenmenge(this);

    auto* haupt = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    ui->rt_text = new RichTextEditor(this);
    ui->rt_text->setObjectName(QStringLiteral("rt_text"));
    ui->rt_text->setDefaultFont(QFont(textetexte::StandardSchrift, textetexte::StandardSchriftgroesse));
    mitte->addWidget(ui->rt_text, 3);
    auto* rechts = new QVBoxLayout;
    ui->gr_bausteine = new DataGrid(this);
    ui->gr_bausteine->setObjectName(QStringLiteral("gr_bausteine"));
    ui->gr_bausteine->setDataSet(m_bausteine);
    ui->gr_bausteine->setColumns({{QStringLiteral("Baustein"), QStringLiteral("Textbaustein"), {}, {}}});
    ui->gr_bausteine->setToolTip(QStringLiteral("Doppelklick ersetzt den Zusatztext durch den Textbaustein"));
    rechts->addWidget(ui->gr_bausteine, 1);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);
    ui->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), textetexte::Schliessen, this);
    ui->btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), textetexte::TextUebergeben, this);
    haupt->addLayout(knopfzeile({ui->btn_schliessen}, {ui->btn_uebergeben}));

    // Bound only once the default font is set: loading the row must not
    // count as a change of it.
    ui->binder = new FieldBinder(&m_positionen, this);
    // Binds to whichever row of m_positionen is current; the caller positions it before
    // constructing the dialog.
    ui->binder->bind(ui->rt_text->editor(), QStringLiteral("Zusatztext1"));

    connect(ui->gr_bausteine->view(), &QTableView::doubleClicked, this, [this] { gr_bausteineDoppelklick(); });
    connect(ui->btn_schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btn_uebergeben, &QPushButton::clicked, this, &QDialog::accept);
    resize(860, 460);
}

Tfrm_texteerfassen::~Tfrm_texteerfassen() { handlerTrennen(this); }

void Tfrm_texteerfassen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows that come from the window system, such as a restore from minimised, neither reopen the
    // module list nor move the focus.
    if (event->spontaneous())
        return;
    abfangen(this, [&] { m_bausteine->open(); });
    ui->rt_text->editor()->setFocus();
}

void Tfrm_texteerfassen::done(int result) {
    // Closed for accept and reject alike, so the next show opens it afresh.
    m_bausteine->close();
    QDialog::done(result);
}

void Tfrm_texteerfassen::gr_bausteineDoppelklick() {
    // A double click does nothing when the list could not be opened or has no current row.
    if (!m_bausteine->isOpen() || m_bausteine->currentIndex() < 0)
        return;
    abfangen(this, [&] { BausteinEinsetzen(m_positionen, m_bausteine->asString(QStringLiteral("B_Text"))); });
    ui->rt_text->editor()->setFocus();
}

} // namespace zelvano
