// A search for a word in the definitions of 32,000 cards whose only match is
// the last card. Timed three ways, beside the same pattern match as one bare
// query with SQLite's own LIKE on a connection of its own:
// - the run as the user starts it: the search dialog of the card program,
//   "Starten", to the card shown and the question for the next one;
// - the condition of the dialog through the search cursor alone (first
//   find, then the find that reports no further card);
// - the bare query with the program's registered pattern function.
// Each figure is the best of several runs.

#include "gemeinsam/dienste.h"
#include "merkwerk/aufbau.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/frmsuchen.h"
#include "merkwerk/kartei.h"
#include "merkwerk/programm.h"
#include "merkwerk/suchen/suchbedingung.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "plattform/uhr.h"
#include "testsupport/kartenfixture.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int Karten = 32000;
constexpr int Laeufe = 7;
const QString kWort = QStringLiteral("QUELLWASSER");

// CPU time of this thread in ms: the machine may be busy with other work,
// which wall-clock time would measure too.
double Rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + t.tv_nsec / 1e6;
}

// The best of the rounds, CPU and wall clock apart, in ms.
struct Zeit {
    double cpu = 1e300;
    double wand = 1e300;
    void Messen(const std::function<void()>& arbeit) {
        QElapsedTimer uhr;
        uhr.start();
        const double c = Rechenzeit();
        arbeit();
        cpu = std::min(cpu, Rechenzeit() - c);
        wand = std::min(wand, double(uhr.nsecsElapsed()) / 1e6);
    }
};

// Definitions of about 300 characters of German words, umlauts included;
// only the last card holds the word searched for.
std::vector<FixtureKarte> KartenBauen() {
    const QStringList woerter = {"Baum",   "Wurzel", "Stamm",  "Krone", "Blatt", "Rinde",
                                 "Knospe", "Zweig",  "Frucht", "Samen", "Wald",  "Lichtung",
                                 "Größe",  "Jahre",  "wächst", "über",  "unter", "neben"};
    QRandomGenerator zufall(42);
    std::vector<FixtureKarte> karten;
    karten.reserve(Karten);
    for (int i = 1; i <= Karten; ++i) {
        QString definition;
        while (definition.size() < 300)
            definition += woerter[zufall.bounded(woerter.size())] + u' ';
        if (i == Karten) definition += QStringLiteral("Quellwasserspeicher");
        karten.push_back({QStringLiteral("Karte %1").arg(i), 1, definition});
    }
    return karten;
}

// The rowid of the last match of a bare query on its own connection.
int BlankeAbfrage(sqlite3* db, const char* sql, const QString& muster) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const QByteArray m = muster.toUtf8();
    sqlite3_bind_text(st, 1, m.constData(), int(m.size()), SQLITE_TRANSIENT);
    int treffer = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        treffer = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return treffer;
}

// Answers every box with its last button: no search for a next card.
class StilleDialoge : public Dialoge {
  public:
    QStringList texte;
    Knopf Nachricht(const QString& text, Knoepfe, Symbol, int, const QString&) override {
        texte << text;
        return Knopf::Nein;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return {};
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    StilleDialoge dialoge;
    Systemuhr uhr;
    Dienste d;
    d.dialoge = &dialoge;
    d.uhr = &uhr;
    DiensteSetzen(d);

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("merkwerk.mdb"));
    FixtureKarteiAnlegen(pfad, KartenBauen());

    // The run through the dialog of the card program.
    Programm p;
    frmMessages meldungen;
    const std::unique_ptr<frmMain> haupt = HauptfensterAufbauen(p, meldungen);
    haupt->Starten(ordner.path());
    QElapsedTimer start;
    start.start();
    while (meldungen.isVisible() && start.elapsed() < 5000)
        uhr.KurzWarten();
    QApplication::setActiveWindow(haupt.get());
    haupt->rtf[1]->setFocus(); // the definition is searched
    auto* suchen = haupt->findChild<frmSuchen*>(QStringLiteral("frmSuchen"));
    Datenbank& db = *p.kartei.db;
    // SQLite's own LIKE, on a connection that knows nothing of the program.
    sqlite3* eigen = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &eigen, SQLITE_OPEN_READONLY, nullptr);

    // The rounds take turns, so that other work on the machine falls on all
    // of them alike.
    Zeit lauf, cursor, blankRegistriert, blank;
    QString gezeigt;
    int gefunden = 0, registriert = 0, roh = 0;
    for (int runde = 0; runde < Laeufe; ++runde) {
        lauf.Messen([&] {
            haupt->befehl(QStringLiteral("mnuSuchen"))->trigger();
            suchen->txtSuchen->setText(kWort);
            suchen->cmdSuchen[1]->click();
            gezeigt = haupt->rtf[0]->text();
        });
        cursor.Messen([&] {
            Suchbedingung b;
            SuchbedingungBilden(b, {QStringLiteral("Definition"), 1, FeldTyp::Memo},
                                Vergleich::TeilDesFeldes, kWort, QDate::currentDate());
            auto s = db.SchnappschussOeffnen(QStringLiteral("Merkwerk"));
            gefunden = 0;
            for (s->FindFirst(b.text, b.werte); !s->NoMatch(); s->FindNext(b.text, b.werte))
                gefunden = s->Wert(QStringLiteral("Laufnummer")).toInt();
        });
        blankRegistriert.Messen([&] {
            registriert =
                BlankeAbfrage(db.Handle(), "SELECT rowid FROM Merkwerk WHERE Definition LIKE ?1",
                              u'*' + kWort + u'*');
        });
        blank.Messen([&] {
            roh = BlankeAbfrage(eigen, "SELECT rowid FROM Merkwerk WHERE Definition LIKE ?1",
                                u'%' + kWort + u'%');
        });
    }
    sqlite3_close(eigen);

    const bool gut = gefunden == Karten && roh == Karten && registriert == Karten &&
                     gezeigt == QStringLiteral("Karte %1").arg(Karten);
    std::printf("%d cards, definitions of about 300 characters, only match: card %d "
                "(bare: %d, shown: %s)\n",
                Karten, gefunden, roh, qPrintable(gezeigt));
    const auto zeile = [&](const char* was, const Zeit& z) {
        std::printf("%-44s %8.3f ms CPU (%8.3f ms)  ratio %.2f (%.2f)\n", was, z.cpu, z.wand,
                    z.cpu / blank.cpu, z.wand / blank.wand);
    };
    zeile("search run through the dialog", lauf);
    zeile("search cursor alone (condition, finds)", cursor);
    zeile("bare query, the program's pattern function", blankRegistriert);
    zeile("bare query, SQLite's own LIKE", blank);
    const double verhaeltnis = lauf.cpu / blank.cpu;
    std::printf("ratio of the run through the dialog (CPU): %.2f%s\n", verhaeltnis,
                verhaeltnis <= 1.5 ? "" : "  (over 1.5)");
    return gut && verhaeltnis <= 1.5 ? 0 : 1;
}
