#pragma once

class QCoreApplication;

// Qt's own dialogs and context menus (print dialog, input boxes, the
// context menu of text fields) speak German: loads Qt's German translation
// from where Qt keeps its translations. Without it they stay English.
// Returns whether the translation was found.
bool QtUebersetzungLaden(QCoreApplication& app);
