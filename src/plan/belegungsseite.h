#pragma once
// "Belegung": the lower tab of the plan window that lists every customer
// assignment of the trip. A row dragged onto an object of the plan puts the
// customer on that object too; "Belegung löschen" takes him off his row's
// object. The customer list of the shown tab or of all tabs goes to the
// preview, the printer, a PDF or an Excel file, and one mail reaches every
// customer of the trip.

#include "platform/report.h"
#include "platform/reportoutput.h"

#include <QWidget>
#include <functional>
#include <memory>

class QMimeData;

namespace zelvano {

class DataSet;
class TPlanAnsicht;
struct TBelegungSeitePrivate;

// What the page needs from the plan window.
struct TBelegungAnbindung {
    // The plan tab shown (1 to 3), or -1 while "Einstellungen" is shown.
    std::function<int()> aktuelleLasche;
    // The caption of plan tab 1 to 3.
    std::function<QString(int lasche)> laschenName;
    // Shows the tab and makes the object the current one.
    std::function<void(int lasche, int nummer)> objektZeigen;
    // The object's customers were removed: count them again.
    std::function<void(int lasche, int nummer)> kundenGezaehlt;
    // A customer was added to the object: count and apply the red rule.
    std::function<void(int lasche, int nummer)> rotPruefen;
};

class TBelegungSeite : public QWidget {
    Q_OBJECT
public:
    // The drag format of a row of the list: only the plan takes it.
    static const QString MimeTyp;

    TBelegungSeite(int idVg, QWidget* parent = nullptr);
    ~TBelegungSeite() override;

    // Sets how the page reaches the window, takes the tab captions for the
    // list buttons, restores the user's choices and reads the list.
    void anbinden(TBelegungAnbindung anbindung);
    // Reads the list again.
    void neuLesen();
    // The shown plan tab changed: shows the list buttons that belong to it.
    void laschenWechsel();
    // Lets the objects of this plan view take rows dropped from the list.
    void ablageAnbinden(TPlanAnsicht* ansicht);
    DataSet* liste() const;

    // The drag data of the current row (nullptr when the list is empty).
    std::unique_ptr<QMimeData> zeileAlsZiehdaten() const;
    // Whether dropped data is a row of this list (of this trip).
    bool ablageAnnehmbar(const QMimeData& daten) const;
    // Puts the customer of such a row on the object with that number of a
    // plan tab, with the messages of a drop.
    void ablegen(const QMimeData& daten, int lasche, int nummer);

    // Replaces the printer (tests); an empty function restores it.
    using Drucker = std::function<void(const report::RenderedReport&, const report::PrintSettings&)>;
    static Drucker setDrucker(Drucker drucker);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Ausgabe { Anschauen, Drucken, Pdf };
    void sichtbarkeitSetzen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    int firma() const;
    QString laschenName(int lasche) const;
    void ziehenBeginnen();
    void gr_belegungDblClick();
    void btn_belegungloeschenClick();
    void listeAusgeben(Ausgabe art, bool alleOrte);
    void btn_excellisteClick();
    void btn_emailClick();

    std::unique_ptr<TBelegungSeitePrivate> d;
};

} // namespace zelvano
