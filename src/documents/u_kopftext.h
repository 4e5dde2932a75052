#pragma once
// "Kopftext erfassen": the dialog frm_kopftext, where the header or the
// closing text of a document is written as plain lines. The document form
// sets its caption and the caption of the hand-over button and loads the
// lines; only the hand-over button gives the lines back, "Schliessen" (and
// Escape) leave the document's text as it was.

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

namespace zelvano {

class Tfrm_kopftext : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_kopftext(QWidget* parent = nullptr);
    ~Tfrm_kopftext() override;

    // What the caller sets before showing: the caption, the hand-over
    // button's caption and the lines to edit. Empties the hand-over buffer.
    void vorbereiten(const QString& titel, const QString& uebergabeText, const QStringList& zeilen);

    // True until the hand-over button was clicked (set again by showing).
    bool nichtUebergeben() const { return m_nichtUebergeben; }
    // The lines handed over.
    QStringList puffer() const { return m_puffer; }

    // The whole round trip: prepares, shows modally and returns the lines
    // handed over, or nothing when the dialog was closed without.
    static std::optional<QStringList> bearbeiten(QWidget* parent, const QString& titel, const QString& uebergabeText,
                                                 const QStringList& zeilen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Ui;
    void btn_uebergebenClick();

    std::unique_ptr<Ui> ui;
    QStringList m_puffer;
    bool m_nichtUebergeben = true;
};

} // namespace zelvano
