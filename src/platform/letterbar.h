#pragma once
// The letter bar of the master-data lists: buttons "A" to "Z" and "Alle".
// A letter puts itself into the search field (which runs the search);
// "Alle" clears the search field.

#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace zelvano {

class LetterBar : public QWidget {
    Q_OBJECT
public:
    explicit LetterBar(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    void setSearchField(QLineEdit* field) { m_field = field; }
    QLineEdit* searchField() const { return m_field; }

    // "btn_buchstabe_A" .. "btn_buchstabe_Z" and "btn_buchstabe_alle".
    QAbstractButton* letterButton(QChar letter) const;
    QAbstractButton* allButton() const { return m_all; }

signals:
    void letterClicked(const QString& letter);
    void allClicked();

private:
    QLineEdit* m_field = nullptr;
    QList<QAbstractButton*> m_letters;
    QAbstractButton* m_all;
};

} // namespace zelvano
