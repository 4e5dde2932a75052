#pragma once
// TERMINKALENDER: the shared appointment calendar of the office. A day
// planner of seven days beside a month calendar; every change is written at
// once, so the workstations see each other's appointments after a reload
// ("Aktualisieren", and whenever the window is shown). Created at program
// start and shown modally from the main menu ("Termine").

#include <QDialog>
#include <memory>

namespace zelvano {

class Tfrm_termine : public QDialog {
    Q_OBJECT
public:
    // Needs dm_datenbank (its main connection is used whenever the screen is shown).
    explicit Tfrm_termine(QWidget* parent = nullptr);
    ~Tfrm_termine() override;

    // The display settings, kept per user in the settings group
    // "frm_termine".
    struct Anzeige {
        int stundeAb = 8;
        int stundeBis = 18;
        bool ganzeHoehe = true;
    };
    static QString einstellungsgruppe() { return QStringLiteral("frm_termine"); }
    static Anzeige gespeicherteAnzeige();

    // Reads the appointments of the shown days and the marks of the month
    // calendar again.
    void neuLaden();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Private;

    // Handlers
    void btn_einstellungenClick();
    void btn_aktualisierenClick();
    void mc_kalenderClick(const QDate& tag);
    void planerEinfuegen(const QDateTime& start, const QDateTime& ende);
    void planerLoeschen(const QString& schluessel);
    void planerVerschieben(const QString& schluessel, const QDateTime& start, const QDateTime& ende);
    void planerSymbol(const QString& schluessel);
    void planerFarbe(const QString& schluessel);
    void planerText(const QString& schluessel, const QString& betreff, const QString& notizen);
    void planerTageGewechselt(const QDate& ersterTag);

    void aufbauen();
    void anzeigeAnwenden();
    void wocheLaden();
    void markierungenSetzen();
    void einstellungenLesen();
    void einstellungenSchreiben();

    std::unique_ptr<Private> d;
    bool m_offen = false;
};

// The screen of the run, created with the long-lived screens at start.
extern Tfrm_termine* frm_termine;

} // namespace zelvano
