/*
 * Edits a header or footer text as plain lines in a modal dialog and hands the lines back only
 * when the hand-over button was pressed. bearbeiten is the entry point: it fills the dialog
 * through vorbereiten, runs it, and afterwards reads m_nichtUebergeben and m_puffer. Closing by
 * Schliessen, Escape or the window's close leaves the flag set and yields no result.
 */
#include "documents/u_kopftext.h"

#include "documents/texte_logik.h"
#include "documents/texte_p.h"
#include "platform/formhelpers.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelvano {

Tfrm_kopftext::Tfrm_kopftext(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui>()) {
    setObjectName(QStringLiteral("frm_kopftext"));
    setWindowTitle(textetexte::KopftextErfassen);
    auto* layout = new QVBoxLayout(this);
    // A plain memo: Enter starts a new line in it (the dialog has no
    // default button that would take the key).
    ui->rt_text = new QPlainTextEdit(this);
    ui->rt_text->setObjectName(QStringLiteral("rt_text"));
    ui->rt_text->setTabChangesFocus(true);
    // Lines are not wrapped, so each line shown is one line for TextZeilen; Tab moves focus
    // instead of inserting a tab.
    ui->rt_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(ui->rt_text, 1);
    ui->btn_schliessen = knopf(QStringLiteral("btn_schliessen"), textetexte::Schliessen, this);
    // Its caption is set later by vorbereiten.
    ui->btn_uebergeben = knopf(QStringLiteral("btn_uebergeben"), QString(), this);
    layout->addLayout(knopfzeile({ui->btn_schliessen}, {ui->btn_uebergeben}));
    connect(ui->btn_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btn_uebergeben, &QPushButton::clicked, this, [this] { btn_uebergebenClick(); });
    resize(620, 300);
}

Tfrm_kopftext::~Tfrm_kopftext() { handlerTrennen(this); }

void Tfrm_kopftext::vorbereiten(const QString& titel, const QString& uebergabeText, const QStringList& zeilen) {
    setWindowTitle(titel);
    ui->btn_uebergeben->setText(uebergabeText);
    ui->rt_text->setPlainText(ZeilenVerbinden(zeilen));
    m_puffer.clear();
    m_nichtUebergeben = true;
}

void Tfrm_kopftext::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show made by the program resets the flag and moves the cursor to the end; a show sent
    // by the window system keeps the caret where it was.
    if (event->spontaneous())
        return;
    m_nichtUebergeben = true;
    ui->rt_text->setFocus();
    ui->rt_text->moveCursor(QTextCursor::End);
}

void Tfrm_kopftext::btn_uebergebenClick() {
    m_nichtUebergeben = false;
    // The text is split before accept, so puffer holds the lines as TextZeilen gives them;
    // "a\nb\n" becomes two lines.
    m_puffer = TextZeilen(ui->rt_text->toPlainText());
    accept();
}

std::optional<QStringList> Tfrm_kopftext::bearbeiten(QWidget* parent, const QString& titel,
                                                     const QString& uebergabeText, const QStringList& zeilen) {
    Tfrm_kopftext dialog(parent);
    dialog.vorbereiten(titel, uebergabeText, zeilen);
    dialog.exec();
    if (dialog.nichtUebergeben())
        return std::nullopt;
    return dialog.puffer();
}

} // namespace zelvano
