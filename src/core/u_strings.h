#pragma once
// The central table of texts that several screens share: captions that
// change with the page, confirmations, messages, protocol texts and parts of
// file names, looked up by key.

#include <QString>
#include <QStringList>

namespace zelvano {

class Tfrm_strings {
public:
    // The text of a key, exactly as stored (trailing blanks included).
    // An unknown key is a programming error and throws std::logic_error.
    QString text(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;
};

extern const Tfrm_strings frm_strings;

} // namespace zelvano
