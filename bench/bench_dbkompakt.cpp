// Compaction of a card file of 32,000 cards of which 30 % were deleted: the
// user's path (the window's "Start": lock, journal, backup, repair check,
// compaction, integrity check of the new file, replacement, message) beside
// SQLite's bare VACUUM INTO of the same file, in the same run; the ratio is
// the user's path over the bare work.
//
// Then kills at random moments of a run (50 unless an argument says
// otherwise): after each, the card file or a backup must hold every card
// and pass the integrity check, and the run after the last kill must work.

#include "benchkartei.h"
#include "dbkompakt/frmdatenbank.h"
#include "dbkompakt/karteiinhalt.h"
#include "dbkompakt/reorganisation.h"
#include "plattform/dialoge.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

using namespace karteiinhalt;

namespace {

constexpr int Karten = 32000;

// The message box answered at once.
class StilleDialoge : public Dialoge {
  public:
    QString zuletzt;
    Knopf Nachricht(const QString& text, Knoepfe, Symbol, int, const QString&) override {
        zuletzt = text;
        return Knopf::OK;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

void Loeschen(const QString& pfad, double anteil) {
    auto db = Datenbank::Oeffnen(pfad);
    db->TransaktionBeginnen();
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    t->IndexSetzen(QStringLiteral("Laufnummer"));
    QRandomGenerator zufall(7);
    int geloescht = 0;
    while (geloescht < int(Karten * anteil)) {
        t->Seek(1 + zufall.bounded(Karten));
        if (t->NoMatch()) continue;
        t->Delete();
        ++geloescht;
    }
    t.reset();
    db->TransaktionBestaetigen();
}

QByteArray Pruefsumme(const QString& pfad) {
    return QCryptographicHash::hash(Inhalt(pfad).join(QLatin1Char('\n')).toUtf8(),
                                    QCryptographicHash::Sha256);
}

void Kopieren(const QString& von, const QString& nach) {
    QFile::remove(nach);
    QFile::copy(von, nach);
}

double Megabyte(const QString& pfad) {
    return double(QFileInfo(pfad).size()) / (1024 * 1024);
}

int Kind(const QString& pfad) {
    return Reorganisation::Ausfuehren(pfad).erfolg ? 0 : 1;
}

// One run in a child process; killed after `nachMs` unless negative.
// Gives the exit code, or -1 when it was killed.
int KindLauf(const QString& pfad, int nachMs) {
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--kind"), pfad});
    kind.waitForStarted();
    if (nachMs >= 0 && !kind.waitForFinished(nachMs)) {
        kind.kill();
        kind.waitForFinished();
        return -1;
    }
    kind.waitForFinished(-1);
    return kind.exitCode();
}

// SQLite's integrity check on a fresh connection with its default settings.
void Integritaetspruefung(const QString& pfad) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "PRAGMA integrity_check(1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void VacuumInto(const QString& quelle, const QString& ziel) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(quelle).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    const QByteArray ziel8 = QFile::encodeName(ziel);
    sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, ziel8.constData(), -1, SQLITE_STATIC);
    if (sqlite3_step(s) != SQLITE_DONE) std::printf("VACUUM INTO: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(s);
    sqlite3_close(db);
}

void Messen(const QString& vorlage, const QByteArray& soll, QTemporaryDir& ordner) {
    const QString roh = ordner.filePath(QStringLiteral("roh.mdb"));
    const QString rohZiel = ordner.filePath(QStringLiteral("roh.vakuum.mdb"));
    const auto frisch = [&] {
        Kopieren(vorlage, roh);
        QFile::remove(rohZiel);
    };
    const double vakuum = Bestzeit(
        5, [&] { VacuumInto(roh, rohZiel); }, frisch);
    // The same work as the tool's, done with bare SQLite: check the file,
    // compact it, check the result.
    const double geprueft = Bestzeit(
        5,
        [&] {
            Integritaetspruefung(roh);
            VacuumInto(roh, rohZiel);
            Integritaetspruefung(rohZiel);
        },
        frisch);

    const QString kartei = ordner.filePath(QStringLiteral("kartei.mdb"));
    StilleDialoge dialoge;
    int ende = -1;
    std::unique_ptr<frmDatenbank> fenster;
    const double weg = Bestzeit(
        5, [&] { fenster->cmdStart->click(); },
        [&] {
            Kopieren(vorlage, kartei);
            // A window ends the program after one run: a new one each time.
            fenster = std::make_unique<frmDatenbank>(dialoge, [&](int code) { ende = code; });
            fenster->show();
            fenster->txtDatenbank->setText(kartei);
        });
    if (ende != 0 || Pruefsumme(kartei) != soll)
        std::printf("!! the window's run failed: %s\n", qPrintable(dialoge.zuletzt));

    // Where the time goes: the core with a clock at each step, best of 3.
    std::map<Reorganisation::Schritt, double> schritte;
    for (int lauf = 0; lauf < 3; ++lauf) {
        Kopieren(vorlage, kartei);
        QElapsedTimer uhr;
        Reorganisation::Schritt letzter = Reorganisation::Schritt::Name;
        const auto notieren = [&](Reorganisation::Schritt naechster) {
            const double ms = double(uhr.nsecsElapsed()) / 1e6;
            if (lauf == 0 || ms < schritte[letzter]) schritte[letzter] = ms;
            uhr.restart();
            letzter = naechster;
        };
        uhr.start();
        Reorganisation::Ausfuehren(kartei, notieren);
        notieren(letzter);
    }
    const double nurPruefen = Bestzeit(3, [&] { Integritaetspruefung(vorlage); });

    std::printf("file %.1f MB, compacted %.1f MB (VACUUM INTO: %.1f MB)\n\n", Megabyte(vorlage),
                Megabyte(kartei), Megabyte(rohZiel));
    std::printf("%-52s %8.1f ms\n", "bare: VACUUM INTO", vakuum);
    std::printf("%-52s %8.1f ms\n", "bare: integrity_check of the file", nurPruefen);
    std::printf("%-52s %8.1f ms\n", "bare: check, VACUUM INTO, check of the result", geprueft);
    std::printf("%-52s %8.1f ms\n", "dbkompakt: the window's Start to its end", weg);
    std::printf("    ratio to bare VACUUM INTO                        %8.2f\n", weg / vakuum);
    std::printf("    ratio to bare check, VACUUM INTO, check          %8.2f\n", weg / geprueft);
    const char* namen[] = {"name check",     "lock",       "journal",         "backup",
                           "repair (check)", "compaction", "integrity check", "replacement"};
    std::printf("its steps (best of 3):\n");
    for (const auto& [s, ms] : schritte)
        std::printf("    %-48s %8.1f ms\n", namen[int(s)], ms);
    std::printf("    compaction step / bare VACUUM INTO               %8.2f\n",
                schritte[Reorganisation::Schritt::Komprimieren] / vakuum);
}

void Abbrechen(const QString& vorlage, const QByteArray& soll, QTemporaryDir& ordner, int runden) {
    const QString kartei = ordner.filePath(QStringLiteral("abbruch.mdb"));
    Kopieren(vorlage, kartei);
    QElapsedTimer uhr;
    uhr.start();
    if (KindLauf(kartei, -1) != 0) std::printf("!! a whole run in a child failed\n");
    const int dauer = int(uhr.elapsed());
    std::printf("\n%d kills within a run of %d ms (child process, start included)\n", runden,
                dauer);

    const quint32 saat = QRandomGenerator::global()->generate();
    QRandomGenerator zufall(saat);
    int karteiGut = 0, nurSicherung = 0, ersetzt = 0, fehler = 0;
    std::map<QString, int> reste;
    for (int i = 0; i < runden; ++i) {
        Kopieren(vorlage, kartei);
        const int nach = zufall.bounded(dauer * 11 / 10 + 1);
        KindLauf(kartei, nach);
        const bool ganz = Integritaet(kartei) == QLatin1String("ok") && Pruefsumme(kartei) == soll;
        // A killed run keeps its backup: no later run removes what it did
        // not make. Cleared here after the count, so that rounds do not
        // pile up.
        const QStringList sicherungen =
            QDir(ordner.path()).entryList({QStringLiteral("abbruch.mdb.*.bak")});
        bool sicherungGanz = false;
        for (const QString& name : sicherungen) {
            const QString bak = ordner.filePath(name);
            sicherungGanz = sicherungGanz ||
                            (Integritaet(bak) == QLatin1String("ok") && Pruefsumme(bak) == soll);
        }
        if (ganz) {
            ++karteiGut;
            ersetzt += QFileInfo(kartei).size() < QFileInfo(vorlage).size();
        } else if (sicherungGanz) {
            ++nurSicherung;
        } else {
            ++fehler;
            std::printf("!! kill after %d ms: neither the card file nor its backup is whole\n",
                        nach);
        }
        static const QRegularExpression zufallsteil(QStringLiteral("mwtmp-\\w{6}"));
        static const QRegularExpression ziffer(QStringLiteral("\\d"));
        for (const QString& name : Ordner(ordner.path()))
            if (name.startsWith(QLatin1String("abbruch.mdb")) && name != u"abbruch.mdb")
                ++reste[name.mid(11)
                            .replace(zufallsteil, QStringLiteral("mwtmp-XXXXXX"))
                            .replace(ziffer, QStringLiteral("#"))];
        for (const QString& name : sicherungen)
            QFile::remove(ordner.filePath(name));
    }
    const int schluss = KindLauf(kartei, -1);
    const bool sauber = Ordner(ordner.path()).filter(QStringLiteral("abbruch.mdb")).size() == 1;
    std::printf("seed %u: card file whole %d (already replaced %d), only the backup whole %d, "
                "neither %d\n",
                saat, karteiGut, ersetzt, nurSicherung, fehler);
    std::printf("left beside it after a kill (backups stay, the rest goes at the next run):");
    for (const auto& [name, anzahl] : reste)
        std::printf(" *%s %dx", qPrintable(name), anzahl);
    std::printf("\nthe run after the last kill: %s, %s\n", schluss == 0 ? "worked" : "FAILED",
                sauber ? "nothing left beside the card file" : "FILES LEFT");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--kind") == 0)
        return Kind(QString::fromLocal8Bit(argv[2]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runden = argc > 1 ? std::atoi(argv[1]) : 50;

    QTemporaryDir ordner;
    const QString vorlage = ordner.filePath(QStringLiteral("vorlage.mdb"));
    QElapsedTimer bau;
    bau.start();
    BenchKarteiBauen(vorlage, Karten);
    Loeschen(vorlage, 0.3);
    const QByteArray soll = Pruefsumme(vorlage);
    std::printf("card file of %d cards, 30 %% deleted, built in %.0f ms\n", Karten,
                double(bau.elapsed()));

    Messen(vorlage, soll, ordner);
    Abbrechen(vorlage, soll, ordner, runden);
    return 0;
}
