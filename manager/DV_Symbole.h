#pragma once

class QAction;

// Gives an action of the main window its picture, by the action's name: the desktop
// style's standard pictures where one fits, else a letter drawn by the program (the
// sibling programs). Actions without a picture keep none.
void SymbolSetzen(QAction *aktion);
