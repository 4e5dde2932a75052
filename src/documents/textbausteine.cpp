/*
 * Builds the text module tab on a DataSet over the table Textbausteine: a grid for the module
 * names, a rich text editor bound to B_Text of the current row, and buttons that append, store,
 * delete or cancel. The set is opened by oeffnen and closed by schliessen, which the owning form
 * calls as the tab is shown or left. Every path that stores a pending row (the grid's and
 * navigator's save hooks and the buttons) goes through speichern, and the set's operations run
 * inside abfangen.
 */
#include "documents/textbausteine.h"

#include "core/u_strings.h"
#include "core/udm_main.h"
#include "documents/texte_logik.h"
#include "documents/texte_p.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/fieldbinder.h"
#include "platform/formhelpers.h"
#include "platform/navigator.h"
#include "platform/richtexteditor.h"
#include "platform/seams.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <stdexcept>

namespace zelvano {

DataSet* textbausteineDatenmenge(QObject* parent) {
    // Without dm_datenbank it throws instead of dereferencing it. The set is created but not
    // opened, and ties in the name sort fall back to ID_Baustein.
    if (!dm_datenbank)
        throw std::logic_error("the text modules need dm_datenbank");
    auto* bausteine = new DataSet(dm_datenbank->Datenbank_Verbindung, parent);
    bausteine->setObjectName(QStringLiteral("tbl_textbausteine"));
    bausteine->setTable(QStringLiteral("Textbausteine"));
    bausteine->setSort(QStringLiteral("Baustein;ID_Baustein"));
    return bausteine;
}

TTextbausteine::TTextbausteine(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui>()) {
    setObjectName(QStringLiteral("ts_textbausteine"));
    m_bausteine = textbausteineDatenmenge(this);

    auto* haupt = new QVBoxLayout(this);
    auto* mitte = new QHBoxLayout;
    ui->gr_textbausteine = new DataGrid(this);
    ui->gr_textbausteine->setObjectName(QStringLiteral("gr_textbausteine"));
    ui->gr_textbausteine->setEditable(true);
    ui->gr_textbausteine->setDataSet(m_bausteine);
    // Only the name column is shown in the grid; the text itself is edited in re_b_text, which is
    // given three times the grid's stretch.
    ui->gr_textbausteine->setColumns({{QStringLiteral("Baustein"), QStringLiteral("Textbaustein"), {}, {}}});
    // The grid and the navigator both get speichern as their save hook, so their stores run the
    // same path and error display as the buttons.
    ui->gr_textbausteine->setSaveHook([this] { return speichern(); });
    mitte->addWidget(ui->gr_textbausteine, 1);
    ui->re_b_text = new RichTextEditor(this);
    ui->re_b_text->setObjectName(QStringLiteral("re_b_text"));
    ui->re_b_text->setBulletsVisible(true);
    ui->re_b_text->setDefaultFont(QFont(textetexte::StandardSchrift, textetexte::StandardSchriftgroesse));
    mitte->addWidget(ui->re_b_text, 3);
    haupt->addLayout(mitte, 1);

    ui->btn_neuerbaustein = knopf(QStringLiteral("btn_neuerbaustein"), textetexte::NeuerBaustein, this);
    ui->btn_bausteinuebernehmen =
        knopf(QStringLiteral("btn_bausteinuebernehmen"), frm_strings.text(QStringLiteral("sk_8")), this);
    ui->btn_bausteinloeschen = knopf(QStringLiteral("btn_bausteinloeschen"), QStringLiteral("Baustein löschen"), this);
    ui->btn_bausteinabbrechen =
        knopf(QStringLiteral("btn_bausteinabbrechen"), frm_strings.text(QStringLiteral("sk_10")), this);
    ui->nav_textbausteine = new Navigator(this);
    ui->nav_textbausteine->setObjectName(QStringLiteral("nav_textbausteine"));
    ui->nav_textbausteine->setDataSet(m_bausteine);
    ui->nav_textbausteine->setSaveHook([this] { return speichern(); });
    haupt->addLayout(knopfzeile({ui->btn_neuerbaustein, ui->btn_bausteinuebernehmen, ui->btn_bausteinloeschen,
                                 ui->btn_bausteinabbrechen, ui->nav_textbausteine},
                                {}));

    ui->binder = new FieldBinder(m_bausteine, this);
    ui->binder->bind(ui->re_b_text->editor(), QStringLiteral("B_Text"));
    // Errors from editing in the grid come back as text and are shown as a message box.
    connect(ui->gr_textbausteine, &DataGrid::editFailed, this, [this](const QString& text) { seam::message(text, this); });
    connect(ui->btn_neuerbaustein, &QPushButton::clicked, this, [this] { btn_neuClick(); });
    connect(ui->btn_bausteinuebernehmen, &QPushButton::clicked, this, [this] { btn_uebernehmenClick(); });
    connect(ui->btn_bausteinloeschen, &QPushButton::clicked, this, [this] { btn_loeschenClick(); });
    connect(ui->btn_bausteinabbrechen, &QPushButton::clicked, this, [this] { btn_abbrechenClick(); });
}

TTextbausteine::~TTextbausteine() { handlerTrennen(this); }

void TTextbausteine::oeffnen() {
    // Calling it again while open does nothing, so switching back to the tab does not reread the
    // table.
    if (m_bausteine->isOpen())
        return;
    abfangen(this, [&] { m_bausteine->open(); });
}

void TTextbausteine::schliessen() {
    if (!m_bausteine->isOpen())
        return;
    // Typed text is not thrown away by looking at another tab.
    if (m_bausteine->isEditing() && !speichern())
        m_bausteine->cancel();
    m_bausteine->close();
}

bool TTextbausteine::speichern() {
    // Nothing pending counts as stored; otherwise abfangen's result decides, and every caller
    // stops when it is false.
    if (!m_bausteine->isEditing())
        return true;
    return abfangen(this, [&] { m_bausteine->post(); });
}

void TTextbausteine::btn_neuClick() {
    // A pending row that cannot be stored blocks the new one. The new row gets the placeholder
    // name, and focus moves to the grid so the name can be typed over.
    if (!m_bausteine->isOpen() || !speichern())
        return;
    abfangen(this, [&] {
        m_bausteine->append();
        m_bausteine->setValue(QStringLiteral("Baustein"), textetexte::NeuerBaustein);
    });
    ui->gr_textbausteine->view()->setFocus();
}

void TTextbausteine::btn_uebernehmenClick() {
    if (speichern())
        ui->btn_neuerbaustein->setFocus();
}

void TTextbausteine::btn_loeschenClick() {
    // Does nothing without an open set and a current row, or when the user declines the question.
    if (!m_bausteine->isOpen() || m_bausteine->currentIndex() < 0)
        return;
    if (!seam::ask(textetexte::BausteinLoeschenFrage, QString(), this))
        return;
    // A module not yet stored is simply dropped.
    abfangen(this, [&] { m_bausteine->remove(); });
}

void TTextbausteine::btn_abbrechenClick() {
    // Only discards an uncommitted edit; a stored module is not touched.
    if (m_bausteine->isEditing())
        m_bausteine->cancel();
}

} // namespace zelvano
