#pragma once
// "Briefvorlage auswählen": the template chooser of the letter screen. The
// list of templates is open while the chooser is shown; "Vorlage übergeben"
// hands the selected template's text over and closes it.

#include <QDialog>
#include <memory>

namespace zelvano {

class Tfrm_briefvorlagenauswahl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_briefvorlagenauswahl(QWidget* parent = nullptr);
    ~Tfrm_briefvorlagenauswahl() override;

    // The text handed over (after exec() returned Accepted).
    QString vorlagenText() const { return m_text; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void btn_uebergebenClick();

    struct Private;
    std::unique_ptr<Private> d;
    QString m_text;
};

} // namespace zelvano
