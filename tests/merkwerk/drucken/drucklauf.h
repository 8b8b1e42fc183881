#pragma once

// The card program with its print panel, driven through its windows, and
// the text of the PDFs it prints.

#include "merkwerk/druckpanel.h"
#include "testsupport/programmlauf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QRadioButton>

// The text of a PDF, laid out as on the sheet.
inline QString PdfText(const QString& pfad) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfSeiten(const QString& pfad) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pfad});
    if (!p.waitForFinished(60000)) return -1;
    for (const QString& z : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (z.startsWith(QStringLiteral("Pages:"))) return z.mid(6).trimmed().toInt();
    }
    return -1;
}

// What the default front-side report prints for card n of a fixture card
// file: its term, and the date of entry with the card number.
inline QString Kartennummer(int n) {
    return QStringLiteral("01.12.26 (%1)").arg(n);
}

inline void DateiSchreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// n cards of level 1, "Karte 1" to "Karte n", each with a definition.
inline std::vector<FixtureKarte> FlacheKarten(int n) {
    std::vector<FixtureKarte> k;
    for (int i = 1; i <= n; ++i)
        k.push_back({QStringLiteral("Karte %1").arg(i), 1, QStringLiteral("Definition %1").arg(i)});
    return k;
}

struct Drucklauf : Programmlauf {
    using Programmlauf::Programmlauf;
    Druckpanel* druck = nullptr;

    // Starts the program; pdf: every run goes into a PDF of the program
    // folder, whatever printer the machine has.
    bool DruckStarten(bool pdf = true) {
        if (!Starten()) return false;
        druck = panel<Druckpanel>("pic2");
        if (!druck) return false;
        if (pdf) druck->druckziel = Systemdrucker::Ziel::Pdf;
        return true;
    }

    // "&Drucken..." by its shortcut.
    void anzeigen() {
        Aktivieren(haupt.get());
        taste(Qt::Key_D, Qt::ControlModifier);
    }
    // Picks report i in the box as a user does, with the arrow keys.
    void reportWaehlen(int i) {
        QComboBox* cbo = druck->cboDruckenReporte;
        cbo->setFocus();
        while (cbo->currentIndex() < i)
            QTest::keyClick(cbo, Qt::Key_Down);
        while (cbo->currentIndex() > i)
            QTest::keyClick(cbo, Qt::Key_Up);
    }
    void drucken(Druckauswahl auswahl) {
        druck->optDrucken[int(auswahl)]->click();
        druck->cmdDrucken[Druckpanel::Drucken]->click();
    }
    // Options of the panel: range, "Markierte", "Leere".
    std::tuple<int, bool, bool> optionen() {
        int gewaehlt = -1;
        for (int i = 0; i < 3; ++i) {
            if (druck->optDrucken[i]->isChecked()) gewaehlt = i;
        }
        return {gewaehlt, druck->chkMarkierte->isChecked(), druck->chkLeere->isChecked()};
    }
    QString pdfMeldung(const QString& report) {
        return QStringLiteral("Kein Drucker eingerichtet. Der Ausdruck wurde als PDF-Datei "
                              "gespeichert:\r\n") +
               pfad(report + QStringLiteral(".pdf"));
    }
};
