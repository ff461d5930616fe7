#pragma once

#include <QtGlobal>

class QObject;
class t_KR_SPR_Auswerten;

// Applies the language module's texts to a Qt form: the form itself and then every
// object it owns, in the order of its object tree. An object is handled only when its
// dynamic property "tag" is above 0; its text number is base + tag (modulo 65536). The
// text is split at its first "|" into caption and hint (the tool tip). The first of these
// kinds that an object is decides what is set ("hint if given": only a non-empty hint
// replaces the tool tip):
//   the form                      window title; hint if given
//   QLabel, QCheckBox, QRadioButton, QGroupBox, QMenu, QAction, QPushButton, a page of a
//   QTabWidget                    caption (text, title, tab text); hint if given
//   QToolButton                   default "|" + tool tip: text := the caption, tool tip
//                                 := the hint, even when empty
//   QLineEdit                     default "|" + tool tip: the text stays, tool tip := the
//                                 hint, even when empty
//   QTabWidget                    page i: title := text base + tag + i, not split
//   radio group (a QGroupBox whose radio buttons form a QButtonGroup)
//                                 title as a label; button i := text base + tag + 1 + i,
//                                 not split, default "S#" and the number
//   QListWidget                   item i := the caption of text base + tag + 1 + i
// Other objects are left alone. Does nothing unless the module object has a module loaded.
void FormUebersetzen(QObject *form, quint16 basis, const t_KR_SPR_Auswerten &modul);
