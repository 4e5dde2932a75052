/*
 * Shows the trip's cash-book entries in a read-only grid whose first column carries a drawn plus
 * or minus sign, with sums of the amount columns below. The constructor binds the grid to a
 * DataSet that runs VorgangsausgabenSql for the trip, opens it and registers a hook with the cash
 * book so that neuLesen runs whenever any cash book closes. The two buttons only start a booking
 * through Tfrm_kassenbuch; the new entry appears when that hook fires. The destructor removes the
 * hook again, so a closing cash book never calls back into a destroyed page.
 */
#include "plan/vorgangsausgabenseite.h"

#include "core/udm_main.h"
#include "finance/u_kassenbuch.h"
#include "plan/vorgangskonten_logik.h"
#include "platform/datagrid.h"
#include "platform/dataset.h"
#include "platform/fehler.h"
#include "platform/formhelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zelvano {

namespace {

// "M": a green plus for income, a red minus for an expense.
class BuchungsartDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The item is first drawn by the style with its text cleared, so selection and alternating
        // row colours stay, and the sign is painted over it.
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.text.clear();
        QStyle* stil = o.widget ? o.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const QString art = index.data().toString();
        if (art.isEmpty())
            return;
        // Any other non-empty text draws the red expense sign.
        const bool einnahme = art == QLatin1String("Einnahme");
        // The sign is a square 6 pixels smaller than the shorter side of the cell. For a cell 28
        // wide and 20 high, s is 14, m is about 3.9 and the stroke about 2.3 pixels wide; cells 10
        // pixels or less on their shorter side get no sign.
        const int s = qMin(option.rect.height(), option.rect.width()) - 6;
        if (s <= 4)
            return;
        const QRectF r(option.rect.center().x() - s / 2.0, option.rect.center().y() - s / 2.0, s, s);
        // save and restore keep the pen, brush and antialiasing of this cell from leaking into the
        // next item the view paints.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QColor farbe = einnahme ? QColor(0x38, 0x8e, 0x3c) : QColor(0xe5, 0x10, 0x10);
        p->setPen(QPen(farbe.darker(150), 1));
        p->setBrush(farbe);
        p->drawEllipse(r);
        p->setPen(QPen(Qt::white, qMax(1.5, s / 6.0), Qt::SolidLine, Qt::RoundCap));
        const qreal m = s * 0.28;
        p->drawLine(QPointF(r.center().x() - m, r.center().y()), QPointF(r.center().x() + m, r.center().y()));
        if (einnahme)
            p->drawLine(QPointF(r.center().x(), r.center().y() - m), QPointF(r.center().x(), r.center().y() + m));
        p->restore();
    }
};

QString buchungsart(const QVariant& typ) {
    if (typ.isNull())
        return {};
    // Only type 1 counts as income; every other non-null type is shown as an expense.
    return typ.toInt() == 1 ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe");
}

// Rates are shown with two decimals in German format, so 19 becomes "19,00"; null stays empty.
QString steuersatz(const QVariant& v) { return v.isNull() ? QString() : formatZahl(v.toDouble(), 2); }

DataSetModel::Column spalte(const QString& feld, const QString& titel,
                            std::function<QString(const QVariant&)> format = {}) {
    return {feld, titel, std::move(format), {}};
}

} // namespace

TVorgangsausgabenSeite::TVorgangsausgabenSeite(int idVg, QWidget* parent) : QWidget(parent), m_vorgang(idVg) {
    setObjectName(QStringLiteral("ts_ausgaben"));
    m_ausgaben = new DataSet(dm_datenbank->Datenbank_Verbindung, this);
    m_ausgaben->setObjectName(QStringLiteral("qry_ausgaben"));
    m_ausgaben->setSql(VorgangsausgabenSql());
    // The trip parameter must be set before the first open, or the statement runs without a value
    // for :ID_VG.
    m_ausgaben->setParam(QStringLiteral("ID_VG"), idVg);

    gr_ausgaben = new DataGrid(this);
    gr_ausgaben->setObjectName(QStringLiteral("gr_ausgaben"));
    gr_ausgaben->setDataSet(m_ausgaben);
    // The statement and invoice numbers are shown from the fields the cash
    // book writes them into.
    gr_ausgaben->setColumns({spalte(QStringLiteral("Typ"), QStringLiteral("M"), buchungsart),
                             spalte(QStringLiteral("WirtschaftsJahr"), QStringLiteral("Jahr")),
                             spalte(QStringLiteral("ID"), QStringLiteral("ID")),
                             spalte(QStringLiteral("Datum"), QStringLiteral("Datum"), nurDatum),
                             spalte(QStringLiteral("Geschaeftsvorfall"), QStringLiteral("Geschäftsvorfall")),
                             spalte(QStringLiteral("Konto"), QStringLiteral("Konto")),
                             spalte(QStringLiteral("MwSt"), QStringLiteral("Steuersatz"), steuersatz),
                             amountColumn(QStringLiteral("Einnahme"), QStringLiteral("Einnahme")),
                             amountColumn(QStringLiteral("Ausgabe"), QStringLiteral("Ausgabe")),
                             amountColumn(QStringLiteral("Umsatzsteuer"), QStringLiteral("Umsatzsteuer")),
                             spalte(QStringLiteral("Auszugsnummer"), QStringLiteral("Auszugsnummer")),
                             spalte(QStringLiteral("Rechnungsnummer"), QStringLiteral("Rechnungsnummer"))});
    gr_ausgaben->setColumnWidths({28, 44, 40, 76, 170, 100, 64, 80, 80, 84, 104, 104});
    gr_ausgaben->view()->setItemDelegateForColumn(0, new BuchungsartDelegate(gr_ausgaben->view()));
    gr_ausgaben->view()->setAlternatingRowColors(true);
    // The footer sums these three amount columns; it has to be refreshed after each open, which
    // the constructor and neuLesen both do.
    gr_ausgaben->setSumFields({QStringLiteral("Einnahme"), QStringLiteral("Ausgabe"), QStringLiteral("Umsatzsteuer")});

    btn_einzahlung = knopf(QStringLiteral("btn_einzahlung"), QStringLiteral("Einzahlung in Kasse"), this);
    btn_auszahlung = knopf(QStringLiteral("btn_auszahlung"), QStringLiteral("Auszahlung Kasse"), this);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(4, 4, 4, 4);
    aussen->addLayout(knopfzeile({btn_einzahlung, btn_auszahlung}, {}));
    aussen->addWidget(gr_ausgaben, 1);

    connect(btn_einzahlung, &QPushButton::clicked, this, [this] { buchen(true); });
    connect(btn_auszahlung, &QPushButton::clicked, this, [this] { buchen(false); });

    m_ausgaben->open();
    gr_ausgaben->updateFooter();
    // Whatever a cash book booked for the trip shows once it closes.
    m_kassenbuchHaken = Tfrm_kassenbuch::beimSchliessenAnmelden([this] { neuLesen(); });
}

TVorgangsausgabenSeite::~TVorgangsausgabenSeite() {
    Tfrm_kassenbuch::beimSchliessenAbmelden(m_kassenbuchHaken);
    handlerTrennen(this);
}

void TVorgangsausgabenSeite::neuLesen() {
    // A position is remembered only when the list is open, not empty and has a current row;
    // otherwise there is nothing to return to after reading.
    const bool hatte = m_ausgaben->isOpen() && m_ausgaben->currentIndex() >= 0 && !m_ausgaben->isEmpty();
    // Firma, WirtschaftsJahr and ID together find the same entry again after the reopen, even when
    // new entries have moved it.
    const QVariantList vorher = hatte ? QVariantList{m_ausgaben->value(QStringLiteral("Firma")),
                                                     m_ausgaben->value(QStringLiteral("WirtschaftsJahr")),
                                                     m_ausgaben->value(QStringLiteral("ID"))}
                                      : QVariantList{};
    m_ausgaben->open();
    if (hatte)
        m_ausgaben->locate(QStringLiteral("Firma;WirtschaftsJahr;ID"), vorher);
    // Sums are refreshed after the reopen so they match the rows that were just read.
    gr_ausgaben->updateFooter();
}

void TVorgangsausgabenSeite::buchen(bool einnahme) {
    // Only the trip is preset; unlike a double click on an invoice, no period or invoice number
    // goes to the cash book.
    TBuchungsVorgabe vorgabe;
    vorgabe.ID_VG = m_vorgang;
    abfangen(this, [&] {
        Tfrm_kassenbuch::buchungBeginnen(einnahme ? Buchungsart::Einnahme : Buchungsart::Ausgabe, vorgabe, this);
    });
}

} // namespace zelvano
