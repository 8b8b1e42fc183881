#pragma once

// Answers the system's print dialog as a user would, once it is open.

#include "testsupport/modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>

// Calls `tun` with the open dialog (null when none opened); `tun` picks and
// accepts or rejects.
inline void DruckdialogBeantworten(std::function<void(QPrintDialog*)> tun) {
    ModalBeantworten<QPrintDialog>(std::move(tun));
}

// Picks the entry of the printer box whose text is `eintrag` (a queue), or
// the file entry (the last one) with `datei`; then "OK".
inline bool DruckdialogWaehlen(QPrintDialog* d, const QString& eintrag, const QString& datei) {
    if (!d) return false;
    auto* drucker = d->findChild<QComboBox*>(QStringLiteral("printers"));
    if (!drucker) return false;
    const int index =
        eintrag.isEmpty() ? drucker->count() - 1 : drucker->findText(eintrag, Qt::MatchStartsWith);
    if (index < 0) return false;
    drucker->setCurrentIndex(index);
    if (!datei.isEmpty()) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!name) return false;
        name->setText(datei);
    }
    d->accept();
    return true;
}
