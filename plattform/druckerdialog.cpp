#include "druckerdialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>

std::optional<Druckerwahl> DruckerWaehlen(QWidget* eltern, const Druckerwahl& bisher,
                                          const QString& pdfVorschlag) {
    QPrinter drucker(QPrinter::HighResolution);
    if (!bisher.pdfDatei.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(bisher.pdfDatei);
    } else {
        if (!bisher.drucker.isEmpty()) drucker.setPrinterName(bisher.drucker);
        // The dialog names the PDF after the document when the user
        // switches to it.
        drucker.setDocName(QFileInfo(pdfVorschlag).completeBaseName());
    }
    if (bisher.seite) drucker.setPageLayout(*bisher.seite);
    drucker.setCopyCount(std::max(1, bisher.kopien));

    QPrintDialog dialog(&drucker, eltern);
    dialog.setObjectName(QStringLiteral("dlgDrucker"));
    dialog.setWindowTitle(QStringLiteral("Drucker wählen"));
    // Every run prints its whole range; the dialog only picks where to.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Nothing prints on its button: it takes the choice.
    if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;

    Druckerwahl wahl;
    if (drucker.outputFormat() == QPrinter::PdfFormat) {
        wahl.pdfDatei = drucker.outputFileName();
        if (wahl.pdfDatei.isEmpty()) wahl.pdfDatei = pdfVorschlag;
    } else {
        wahl.drucker = drucker.printerName();
        wahl.kopien = drucker.copyCount();
        wahl.seite = drucker.pageLayout();
    }
    return wahl;
}
