#pragma once
// What lets the master-data screens fit a 1366 x 768 display: the letter
// bar runs down the right edge beside the list and the page control, so the
// two share its height, and a page of many fields scrolls when the window
// is too short for it.

#include <QString>

class QBoxLayout;
class QTabWidget;
class QWidget;

namespace zelvano {

class LetterBar;

// Takes `buchstaben` out of the layout it was built into (somewhere inside
// `links`) and puts it on the right of `links` in `rumpf`.
void buchstabenAnDenRand(LetterBar* buchstaben, QBoxLayout* links, QBoxLayout* rumpf);

// Adds a page called `name` with tab text `titel` to `seiten` and returns
// it; it asks for the least height that shows all its fields (added
// without stretch, it gets that and the list above takes the spare room),
// and its fields scroll when the window is too short for them.
QWidget* rollbareSeite(QTabWidget* seiten, const QString& name, const QString& titel);

} // namespace zelvano
