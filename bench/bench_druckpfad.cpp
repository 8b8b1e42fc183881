// The print run as the user starts it: the card program on a card file of
// its own, "&Drucken...", the back-side report, "Alle", "Drucken", with the
// real clock, the progress in the panel and the status bar. Beside it the
// bare work of the same run: the card rows read with bare statements, and
// the bare loop drawing what the run drew.

#include "druckmessung.h"

#include "gemeinsam/dienste.h"
#include "merkwerk/aufbau.h"
#include "merkwerk/baum/baum.h"
#include "merkwerk/druckpanel.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/programm.h"
#include "plattform/uhr.h"
#include "testsupport/kartenfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <sqlite3.h>

namespace {

const QString kReport = QStringLiteral("Rückseite");

// What a back-side run reads of each card, by its key.
[[gnu::noinline]] void BlankLesen(const QString& pfad, const std::vector<qint32>& schluessel) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Definition, DefinitionRTF, Grafik FROM Merkwerk "
                       "WHERE Laufnummer = ?",
                       -1, &st, nullptr);
    for (qint32 k : schluessel) {
        sqlite3_bind_int(st, 1, k);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const QString definition =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                  sqlite3_column_bytes(st, 0));
            const QByteArray kette(static_cast<const char*>(sqlite3_column_blob(st, 1)),
                                   sqlite3_column_bytes(st, 1));
            const QString grafik =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                  sqlite3_column_bytes(st, 2));
            Q_UNUSED(definition);
            Q_UNUSED(kette);
            Q_UNUSED(grafik);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The info panel of the start goes by itself after a second or two.
void StartAbwarten(frmMessages& m) {
    QElapsedTimer t;
    t.start();
    while (m.isVisible() && t.elapsed() < 5000)
        dienste().uhr->KurzWarten();
}

} // namespace

Pfadergebnis ProgrammpfadMessen(const QString& ordner, int karten, int runden) {
    const QString programmordner = QDir(ordner).filePath(QStringLiteral("programm"));
    QDir(programmordner).removeRecursively();
    QDir().mkpath(programmordner);
    const QString kartei = QDir(programmordner).filePath(QStringLiteral("merkwerk.mdb"));
    FixtureKarteiAnlegen(kartei, FixtureBaum(karten));

    Programm p;
    frmMessages m;
    const std::unique_ptr<frmMain> f = HauptfensterAufbauen(p, m);
    f->Starten(programmordner);
    StartAbwarten(m);
    auto* panel = m.findChild<Druckpanel*>(QStringLiteral("pic2"));
    panel->druckziel = Systemdrucker::Ziel::Pdf;

    Pfadergebnis e;
    std::vector<qint32> schluessel;
    const BaumZustand& baum = f->baum().baum;
    for (int i = 1; i <= baum.anzahl; ++i)
        schluessel.push_back(baum[i].Laufnummer);

    // What the run draws, noted once with the real printer's metrics.
    Systemdrucker mass(programmordner, QStringLiteral("mass"), Systemdrucker::Ziel::Pdf);
    Aufnahme aufnahme(mass);
    for (const Reporteintrag& r : panel->reports.reports) {
        if (r.name != kReport) continue;
        Reportdefinition report = ReportLesen(r.text).definition;
        KarteiDruckquelle quelle(p.kartei, f->baum());
        Druck d(report, aufnahme, quelle, Druckprogramm::Merkwerk);
        KartenDrucken(d, {1, baum.anzahl, false, true, SeitenGesamt(1, baum.anzahl, d.zellen)});
    }
    e.blaetter = aufnahme.zuege.empty() ? 0 : aufnahme.zuege.back().seite;

    for (int runde = 0; runde < runden; ++runde) {
        f->befehl(QStringLiteral("mnuDrucken"))->trigger();
        const int index = panel->cboDruckenReporte->findText(kReport);
        panel->cboDruckenReporte->setCurrentIndex(index);
        panel->ReportWaehlen(index);
        panel->optDrucken[int(Druckauswahl::Alle)]->click();
        Messen(e.lauf, [&] { panel->cmdDrucken[Druckpanel::Drucken]->click(); });
        Messen(e.lesen, [&] { BlankLesen(kartei, schluessel); });
        Messen(e.zeichnen, [&] {
            BlankZeichnen(QDir(programmordner).filePath(QStringLiteral("blank.pdf")),
                          aufnahme.zuege);
        });
    }
    e.pdf = QDir(programmordner).filePath(kReport + QStringLiteral(".pdf"));
    return e;
}
