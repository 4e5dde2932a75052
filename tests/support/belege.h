#pragma once
// Building blocks of the document tests: a scratch position, the header of a
// document on the demo data, and the availability of a contingent row.

#include "documents/erfassung_logik.h"
#include "support/testumgebung.h"

namespace zelvano::test {

inline TLokalePosition belegPosition(const QString& artikel, double menge, double preis, double rabatt = 0,
                                     int mwst = 2) {
    TLokalePosition p;
    p.artikel = artikel;
    p.menge = menge;
    p.preis = preis;
    p.rabatt = rabatt;
    p.mwst = mwst;
    return p;
}

// Customer 3 on trip 1 of the demo data, dated 15 March 2027.
inline TBelegKopf belegKopf(Belegart art, const QString& kopftext, const QString& fusstext) {
    TBelegKopf k;
    k.art = art;
    k.kunde = QStringLiteral("3");
    k.vorgang = QStringLiteral("1");
    k.buchungsnummer = QStringLiteral("GS-2027-01");
    k.datum = QDate(2027, 3, 15);
    k.kopftext = kopftext;
    k.fusstext = fusstext;
    return k;
}

inline double verfuegbar(TestUmgebung& u, int vorgang, const QString& artikel) {
    return u.db()
        .scalar(QStringLiteral("select Verfuegbar from KontingentZuVorgang where ID_VG = :v and Artikel = :a"),
                {{QStringLiteral("v"), vorgang}, {QStringLiteral("a"), artikel}})
        .toDouble();
}

} // namespace zelvano::test
