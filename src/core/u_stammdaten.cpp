#include "core/u_stammdaten.h"
#include "core/u_stammdaten_p.h"

#include "core/oberflaeche.h"
#include "core/sitzung.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace zelvano {

Tfrm_stammdaten* frm_stammdaten = nullptr;

namespace {
// Buttons every user gets; the others need full rights.
bool fuerAlle(const QString& knopf) {
    return knopf == QLatin1String("btn_kunden") || knopf == QLatin1String("btn_artikel");
}
} // namespace

Tfrm_stammdaten::Tfrm_stammdaten(QWidget* parent) : QDialog(parent), d(std::make_unique<Teile>()) {
    setObjectName(QStringLiteral("frm_stammdaten"));
    setWindowTitle(QStringLiteral("Stammdaten"));

    d->btn_kunden = MenueKnopf(this, QStringLiteral("btn_kunden"), QStringLiteral("Kunden"), QStringLiteral("kunden"));
    d->btn_artikel = MenueKnopf(this, QStringLiteral("btn_artikel"), QStringLiteral("Artikel"), QStringLiteral("artikel"));
    d->btn_angestellte =
        MenueKnopf(this, QStringLiteral("btn_angestellte"), QStringLiteral("Angestellte"), QStringLiteral("angestellte"));
    d->btn_einstellungen = MenueKnopf(this, QStringLiteral("btn_einstellungen"), QStringLiteral("Einstellungen"),
                                   QStringLiteral("einstellungen"));
    d->btn_kundenbriefe = MenueKnopf(this, QStringLiteral("btn_kundenbriefe"), QStringLiteral("Kundenbriefe"),
                                  QStringLiteral("kundenbriefe"));
    d->knoepfe = {d->btn_kunden, d->btn_artikel, d->btn_angestellte, d->btn_einstellungen, d->btn_kundenbriefe};

    auto* ueberschrift = new QLabel(QStringLiteral("Stammdaten"), this);
    QFont f = ueberschrift->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    ueberschrift->setFont(f);

    auto* raster = new QGridLayout;
    raster->setSpacing(14);
    // Customers and articles for everyone above, the full-rights screens below.
    raster->addWidget(d->btn_kunden, 0, 0);
    raster->addWidget(d->btn_artikel, 0, 1);
    raster->addWidget(d->btn_angestellte, 1, 0);
    raster->addWidget(d->btn_einstellungen, 1, 1);
    raster->addWidget(d->btn_kundenbriefe, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(ueberschrift);
    // The buttons keep their height: the menu stays under its title and the
    // room below stays empty, however large the window.
    layout->addLayout(raster);
    layout->addStretch(1);
    setMinimumSize(600, 360);

    for (QToolButton* b : std::as_const(d->knoepfe)) {
        const QString name = b->objectName();
        b->setVisible(false);
        connect(b, &QToolButton::clicked, this, [this, name] { knopfClick(name); });
    }
    if (!frm_stammdaten)
        frm_stammdaten = this;
}

Tfrm_stammdaten::~Tfrm_stammdaten() {
    if (frm_stammdaten == this)
        frm_stammdaten = nullptr;
}

QToolButton* Tfrm_stammdaten::Teile::knopf(const QString& name) const {
    for (QToolButton* b : knoepfe)
        if (b->objectName() == name)
            return b;
    throw std::logic_error("Tfrm_stammdaten: unknown button " + name.toStdString());
}

void Tfrm_stammdaten::setOeffner(const QString& name, Oeffner oeffner) {
    d->knopf(name);
    if (oeffner)
        d->oeffner.insert(name, std::move(oeffner));
    else
        d->oeffner.remove(name);
}

bool Tfrm_stammdaten::hatOeffner(const QString& name) const { return d->oeffner.contains(name); }

bool Tfrm_stammdaten::knopfSichtbar(const QString& name, int rechteStatus) const {
    return hatOeffner(name) && (fuerAlle(name) || rechteStatus == 0);
}

void Tfrm_stammdaten::RechteAnwenden() {
    const int rechte = Sitzung.AktuellerBenutzer.RechteStatus;
    for (QToolButton* b : std::as_const(d->knoepfe))
        b->setVisible(knopfSichtbar(b->objectName(), rechte));
}

void Tfrm_stammdaten::showEvent(QShowEvent* event) {
    // Styled when first shown: the menu is created at program start, and
    // styling it then would only delay the login window.
    if (styleSheet().isEmpty())
        setStyleSheet(MenueStil());
    // The user may have changed since the menu was last shown.
    RechteAnwenden();
    QDialog::showEvent(event);
}

void Tfrm_stammdaten::knopfClick(const QString& name) {
    const auto it = d->oeffner.constFind(name);
    if (it == d->oeffner.constEnd())
        return;
    const Oeffner oeffner = it.value(); // the opener may re-register while it runs
    oeffner(this);
    accept();
}

} // namespace zelvano
