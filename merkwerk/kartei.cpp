/*
 * Defines the card file's two tables and their indexes; creates, opens, checks, closes and
 * switches card files held in a KarteiZustand; and reads and writes the one-line settings file
 * that names the card file to open at start. KarteiWechseln closes the current file, optionally
 * creates the new one, opens it and, on failure, reopens the previous one. KarteiOeffnen clears
 * the state first and fills k.db, k.karten, k.ordner and k.name only when every step succeeded.
 * Engine errors arrive as Fehler exceptions and end in messages through the dialog service or
 * Fehlerbehandlung.
 */
#include "kartei.h"

#include "gemeinsam/dateien.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/codepage1252.h"
#include "plattform/dialoge.h"
#include "plattform/zwischendatei.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Dialoge& dlg() {
    return *dienste().dialoge;
}

// Every field allows empty values. autoWert is set only for the two Laufnummer fields.
FeldDefinition F(const char* name, FeldTyp typ, int groesse, bool autoWert = false) {
    FeldDefinition f;
    f.name = QString::fromLatin1(name);
    f.typ = typ;
    f.groesse = groesse;
    f.autoWert = autoWert;
    f.leerErlaubt = true;
    return f;
}

// The index is named after its field. A primary index passes true for both flags, any other index
// false for both.
IndexDefinition I(const char* feld, bool primaer = false) {
    return {QString::fromLatin1(feld), QString::fromLatin1(feld), primaer, primaer};
}

// Hooks in KarteiZustand are optional; an unset one is skipped.
void Melden(const KarteiZustand& k, const QString& text) {
    if (k.meldungSetzen) k.meldungSetzen(text);
}

} // namespace

// This field list is both what KarteiSchemaAnlegen creates and what KarteiAufbauPasst checks an
// opened file against.
TabellenDefinition KartenDefinition() {
    return {QStringLiteral("Merkwerk"),
            {
                F("Begriff", FeldTyp::Text, 125),
                F("Definition", FeldTyp::Memo, 0),
                F("Quelle", FeldTyp::Text, 50),
                F("Siehe", FeldTyp::Text, 50),
                F("Grafik", FeldTyp::Text, 50),
                F("DatumErfasst", FeldTyp::Datum, 8),
                F("Teststufe", FeldTyp::Integer16, 2),
                F("TestAnzahl", FeldTyp::Integer16, 2),
                F("TestRichtige", FeldTyp::Integer16, 2),
                F("TestFalsche", FeldTyp::Integer16, 2),
                F("TestQuote", FeldTyp::Single, 4),
                F("TestAktiv", FeldTyp::JaNein, 1),
                F("TestDatum", FeldTyp::Datum, 8),
                F("Markiert", FeldTyp::JaNein, 1),
                F("Laufnummer", FeldTyp::Integer32, 4, true),
                F("BegriffRTF", FeldTyp::Memo, 0),
                F("DefinitionRTF", FeldTyp::Memo, 0),
            }};
}

TabellenDefinition BaumDefinition() {
    return {QStringLiteral("Baum"),
            {
                F("Name", FeldTyp::Text, 50),
                F("Inhalt", FeldTyp::Memo, 0),
                F("Laufnummer", FeldTyp::Integer32, 0, true),
            }};
}

// Used only on the exclusively opened draft in KarteiErstellen. Cards get a primary index on
// Laufnummer, which KarteiOeffnen selects, plus a plain index on each listed field. Definition,
// Siehe and the two RTF fields get none.
void KarteiSchemaAnlegen(Datenbank& db) {
    const TabellenDefinition karten = KartenDefinition();
    db.TabelleAnfuegen(karten);
    db.IndexAnfuegen(karten.name, I("Laufnummer", true));
    for (const char* feld :
         {"Begriff", "Quelle", "DatumErfasst", "Markiert", "Grafik", "Teststufe", "TestAnzahl",
          "TestRichtige", "TestFalsche", "TestQuote", "TestAktiv", "TestDatum"}) {
        db.IndexAnfuegen(karten.name, I(feld));
    }

    const TabellenDefinition baum = BaumDefinition();
    db.TabelleAnfuegen(baum);
    db.IndexAnfuegen(baum.name, I("Name"));
    db.IndexAnfuegen(baum.name, I("Laufnummer", true));
}

bool KarteiAufbauPasst(Datenbank& db) {
    // What kind of value a field holds: text, whole number, number, date.
    const auto art = [](FeldTyp typ) {
        switch (typ) {
        case FeldTyp::Text:
        case FeldTyp::Memo:
            return 0;
        case FeldTyp::JaNein:
        case FeldTyp::Integer16:
        case FeldTyp::Integer32:
            return 1;
        case FeldTyp::Single:
            return 2;
        case FeldTyp::Datum:
            return 3;
        }
        return -1;
    };
    for (const TabellenDefinition& soll : {KartenDefinition(), BaumDefinition()}) {
        const TabellenDefinition ist = db.Definition(soll.name);
        for (const FeldDefinition& f : soll.felder) {
            // The tree's own key is never read or written by the program.
            if (soll.name == u"Baum" && f.autoWert) continue;
            // Names match case-insensitively. Extra fields in the file are allowed, and sizes are
            // not compared.
            const auto da = std::find_if(ist.felder.begin(), ist.felder.end(), [&](const auto& g) {
                return g.name.compare(f.name, Qt::CaseInsensitive) == 0;
            });
            if (da == ist.felder.end() || art(da->typ) != art(f.typ)) return false;
        }
    }
    return true;
}

bool KarteiErstellen(const QString& pfad) {
    if (TestDatei(pfad, DateiOrdner)) {
        dlg().Meldung(QStringLiteral("Datenbank kann nicht erstellt werden, da unter diesem Namen "
                                     "bereits eine Datenbank/Datei besteht!"));
        return false;
    }
    if (!PlatzPruefen(pfad, 120000, true)) return false;

    // The file is built under a temporary name and takes its own name only
    // when it is complete, so that a failure never leaves a half-made card
    // file behind that would block the name.
    const QString entwurf = pfad + QStringLiteral(".neu");
    // A draft left by an earlier failed attempt is removed first.
    QFile::remove(entwurf);
    try {
        // The file is created, closed, then reopened exclusively before the tables and indexes are
        // added.
        Datenbank::Erstellen(entwurf, KarteiGebietsschema)->Schliessen();
        auto db = Datenbank::Oeffnen(entwurf, Datenbank::Modus::Exklusiv);
        KarteiSchemaAnlegen(*db);
        db->Schliessen();
        // A failed rename is thrown as a Fehler, so the same catch removes the draft and reports
        // it.
        if (!QFile::rename(entwurf, pfad)) {
            throw Fehler{DbFehler::DateiNichtOeffenbar, QStringLiteral("Umbenennen gescheitert")};
        }
    } catch (const Fehler&) {
        QFile::remove(entwurf);
        dlg().Meldung(QStringLiteral("Fehler beim Erstellen der Datenbank!"));
        return false;
    }
    return true;
}

QString KarteiBezeichnung(const KarteiZustand& k) {
    // A file in the program folder is shown and stored by its bare name, any other with its
    // folder. KarteiBeimStartOeffnen turns a bare name back into a path in the program folder.
    return k.ordner == k.programmordner ? k.name : k.ordner + k.name;
}

bool KarteiOeffnen(KarteiZustand& k, QString pfad) {
    // Reset first, so the state never keeps the previous file's handles, even when the user
    // declines below.
    k.karten.reset();
    k.db.reset();

    bool ok = false;
    if (!TestDatei(pfad)) {
        if (dlg().Frage(
                QStringLiteral("Datenbank nicht vorhanden! Standarddatenbank verwenden?"))) {
            // On yes, the default card file in the program folder is used and created if missing;
            // if that creation fails, the program ends at once with code 1. On no, ok stays false
            // and only the flags at the end are reset.
            pfad = k.programmordner + StandardKartei;
            if (!TestDatei(pfad) && !KarteiErstellen(pfad)) ProgrammSofortBeenden(1);
            ok = true;
        }
    } else {
        ok = true;
    }

    if (ok) {
        bool gesperrt = false;
        // Each engine step goes to the handler; the attempt then counts as
        // failed whatever the answer, and the remaining steps are skipped
        // once there is nothing left to work on.
        auto schritt = [&](auto&& f) {
            if (!ok) return;
            try {
                f();
            } catch (const Fehler& e) {
                ok = false;
                if (e.nummer == DbFehler::Gesperrt) gesperrt = true;
                Fehlerbehandlung(Orte::KarteiOeffnen, e);
            }
        };
        schritt([&] { k.db = Datenbank::Oeffnen(pfad, Datenbank::Modus::Gemeinsam); });
        schritt([&] {
            // Setting ok to false here skips the remaining step without calling the handler.
            // gesperrt stays false, so the general message follows.
            const QStringList tabellen = k.db->Tabellen();
            // Tables without the fields the program needs would raise an
            // error for every card shown.
            if (!tabellen.contains(QStringLiteral("Merkwerk")) ||
                !tabellen.contains(QStringLiteral("Baum")) || !KarteiAufbauPasst(*k.db))
                ok = false;
        });
        schritt([&] {
            k.karten = k.db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            // Selects the Laufnummer index on the card table.
            k.karten->IndexSetzen(QStringLiteral("Laufnummer"));
        });
        if (ok) {
            const auto [ordner, name] = PfadZerlegen(pfad);
            // A path without a folder counts as one in the program folder.
            k.ordner = ordner.isEmpty() ? k.programmordner : ordner;
            k.name = name;
            if (k.datenbankAnzeigen) k.datenbankAnzeigen(KarteiBezeichnung(k));
        } else {
            k.karten.reset();
            k.db.reset();
            // A locked file has already been reported through Fehlerbehandlung, so only then is
            // the general message skipped.
            if (!gesperrt) dlg().Meldung(KeineKarteiText);
        }
    }
    // Reset on every path, success or failure.
    k.karteGeaendert = false;
    k.karteKopiert = false;
    k.rtfFehlerGemeldet.clear();
    return ok;
}

void KarteiSchliessen(KarteiZustand& k) {
    // Does nothing without an open file. vorDemSchliessen runs while the file is still open, and
    // the table handle is released before the database closes.
    if (!k.offen()) return;
    if (k.vorDemSchliessen) k.vorDemSchliessen();
    k.karten.reset();
    Schritt(Orte::KarteiSchliessen, [&] { k.db->Schliessen(); });
    k.db.reset();
}

bool KarteiWechseln(KarteiZustand& k, const QString& pfad, bool neu) {
    Melden(k, (neu ? QStringLiteral("Datenbank wird erstellt... ")
                   : QStringLiteral("Datenbank wird geöffnet... ")) +
                  QStringLiteral("Bitte warten..."));
    // Remembered so that a failed switch can reopen the previous file.
    const QString vorher = k.pfad();
    const bool warOffen = k.offen();
    KarteiSchliessen(k);

    auto oeffnen = [&](const QString& p) {
        if (!KarteiOeffnen(k, p)) return false;
        if (k.nachDemWechsel) k.nachDemWechsel();
        return true;
    };
    // With neu, the file is created first, and && skips opening when creation fails. A failed
    // switch away from an open file reopens the old one, whose result is ignored; the return value
    // still reports the failure, and the status message is cleared either way.
    bool ok = (!neu || KarteiErstellen(pfad)) && oeffnen(pfad);
    if (!ok && warOffen) oeffnen(vorher);
    Melden(k, QString());
    return ok;
}

QString EinstellungLesen(const QString& programmordner) {
    // Only a regular file is read, and opening does not wait: a pipe or a
    // device of that name would hold up the start for good.
    const QByteArray pfad = QFile::encodeName(programmordner + Einstellungsdatei);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat art {};
    QFile datei;
    // fstat checks the descriptor that is actually read. QFile borrows the descriptor without
    // closing it, so the ::close calls are the only closes.
    if (::fstat(fd, &art) != 0 || !S_ISREG(art.st_mode) ||
        !datei.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        ::close(fd);
        return {};
    }
    QByteArray zeile = datei.readLine();
    datei.close();
    ::close(fd);
    // Only the first line counts. Trailing CR and LF are removed, so "k.mdb\r\n" becomes "k.mdb",
    // and the bytes are decoded as code page 1252.
    while (zeile.endsWith('\n') || zeile.endsWith('\r'))
        zeile.chop(1);
    return cp1252::Dekodieren(zeile);
}

bool KarteiBeimStartOeffnen(KarteiZustand& k) {
    const QString zeile = EinstellungLesen(k.programmordner);
    // A blank or missing settings line means the default card file in the program folder.
    const bool eingestellt = !zeile.trimmed().isEmpty();
    QString pfad = k.programmordner + StandardKartei;
    if (eingestellt) {
        auto [ordner, name] = PfadZerlegen(zeile);
        if (ordner.isEmpty()) ordner = k.programmordner;
        pfad = ordner + name;
    }
    // A settings file written when the program was killed leaves its
    // temporary file behind; the card file to open stays, whatever its name.
    ZwischendateienAufraeumen(k.programmordner, pfad);
    // A named file is never created here. If it is missing, KarteiOeffnen asks about the default
    // instead; only the default is created when absent.
    if (eingestellt) return KarteiOeffnen(k, pfad);
    if (TestDatei(pfad) || KarteiErstellen(pfad)) return KarteiOeffnen(k, pfad);
    return false;
}

void AlsStandardFestlegen(const KarteiZustand& k) {
    if (!dlg().Frage(QStringLiteral(
            "Soll diese Kartei beim Programmstart jeweils automatisch geladen werden?")))
        return;
    const QString zeile = KarteiBezeichnung(k);
    // Asks first, then checks space in the program folder. The display name is written, so a file
    // in the program folder is stored by its bare name.
    if (!PlatzPruefen(k.programmordner, 32000, true)) return;
    Schritt(Orte::AlsStandardFestlegen, [&] {
        // Written beside the old file and put in its place in one step; a
        // kill leaves a temporary file that the next start removes.
        Zwischendatei datei(k.programmordner + Einstellungsdatei);
        // A failed open, write or replace step raises Fehler 75 carrying the temporary file's
        // error text, which Schritt then handles.
        if (!datei.Offen() || !datei.Schreiben(cp1252::Kodieren(zeile) + "\r\n") ||
            !datei.Uebernehmen(true)) {
            throw Fehler{75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") +
                                 datei.Fehlertext()};
        }
    });
}
