#pragma once
// The controls of the text screens of documents: frm_kopftext,
// frm_texteerfassen and the tab "Textbausteine". Only their .cpp files
// include this; tests find the controls by name.

#include "documents/textbausteine.h"
#include "documents/u_kopftext.h"
#include "documents/u_texteerfassen.h"

class QObject;
class QPlainTextEdit;
class QPushButton;

namespace zelvano {

class DataGrid;
class DataSet;
class FieldBinder;
class Navigator;
class RichTextEditor;

// The list of text modules, sorted by name, on the program's connection;
// both the tab "Textbausteine" and frm_texteerfassen show it.
DataSet* textbausteineDatenmenge(QObject* parent);

struct Tfrm_kopftext::Ui {
    QPlainTextEdit* rt_text = nullptr;
    QPushButton* btn_schliessen = nullptr;
    QPushButton* btn_uebergeben = nullptr;
};

struct Tfrm_texteerfassen::Ui {
    RichTextEditor* rt_text = nullptr;
    DataGrid* gr_bausteine = nullptr;
    QPushButton* btn_schliessen = nullptr;
    QPushButton* btn_uebergeben = nullptr;
    FieldBinder* binder = nullptr;
};

struct TTextbausteine::Ui {
    DataGrid* gr_textbausteine = nullptr;
    RichTextEditor* re_b_text = nullptr;
    QPushButton* btn_neuerbaustein = nullptr;
    QPushButton* btn_bausteinuebernehmen = nullptr;
    QPushButton* btn_bausteinloeschen = nullptr;
    QPushButton* btn_bausteinabbrechen = nullptr;
    Navigator* nav_textbausteine = nullptr;
    FieldBinder* binder = nullptr;
};

} // namespace zelvano
