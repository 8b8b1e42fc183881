/*
 * Keeps each card's schedule in a table keyed by Laufnummer and every rating in a log table, both
 * created on demand in the card file's database. Reads go through PlaeneLesen, which drops
 * duplicated or implausible rows and reports content errors as damage instead of throwing. Writes
 * run inside Atomar calls. Every catch here rethrows errors that Umgebungsfehler accepts and turns
 * any other Fehler into an empty result, a false return or a flag.
 */
#include "lernplanspeicher.h"

#include "plattform/datenbank.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

const QString LernplanTabelle = QStringLiteral("Lernplan");
const QString ProtokollTabelle = QStringLiteral("Lernprotokoll");

namespace {

const QString kLaufnummer = QStringLiteral("Laufnummer");
const QString kStabilitaet = QStringLiteral("Stabilitaet");
const QString kSchwierigkeit = QStringLiteral("Schwierigkeit");
const QString kFaellig = QStringLiteral("Faellig");
const QString kLetzte = QStringLiteral("LetzteWiederholung");
const QString kWiederholungen = QStringLiteral("Wiederholungen");
const QString kVergessen = QStringLiteral("Vergessen");
const QString kNummer = QStringLiteral("Nummer");
const QString kZeitpunkt = QStringLiteral("Zeitpunkt");
const QString kNote = QStringLiteral("Note");

bool Enthalten(const QStringList& tabellen, const QString& name) {
    // Table names are compared without case, so a table stored under a differently cased name
    // still counts.
    return tabellen.contains(name, Qt::CaseInsensitive);
}

void PlantabelleAnlegen(Datenbank& db) {
    // Stability and difficulty are stored in single precision, which is why the plausibility check
    // allows a rounding step around the bounds.
    TabellenDefinition t{LernplanTabelle,
                         {{kLaufnummer, FeldTyp::Integer32},
                          {kStabilitaet, FeldTyp::Single},
                          {kSchwierigkeit, FeldTyp::Single},
                          {kFaellig, FeldTyp::Datum},
                          {kLetzte, FeldTyp::Datum},
                          {kWiederholungen, FeldTyp::Integer32},
                          {kVergessen, FeldTyp::Integer32}}};
    db.TabelleAnfuegen(t);
    db.IndexAnfuegen(LernplanTabelle, {kLaufnummer, kLaufnummer, true, true});
    db.IndexAnfuegen(LernplanTabelle, {kFaellig, kFaellig});
}

void ProtokolltabelleAnlegen(Datenbank& db) {
    FeldDefinition nummer{kNummer, FeldTyp::Integer32};
    nummer.autoWert = true;
    TabellenDefinition t{ProtokollTabelle,
                         {nummer,
                          {kLaufnummer, FeldTyp::Integer32},
                          {kZeitpunkt, FeldTyp::Datum},
                          {kNote, FeldTyp::Integer16}}};
    db.TabelleAnfuegen(t);
    db.IndexAnfuegen(ProtokollTabelle, {kNummer, kNummer, true, true});
    db.IndexAnfuegen(ProtokollTabelle, {kLaufnummer, kLaufnummer});
}

// A stored number, NaN for null and for text that is no number.
double Zahl(const QVariant& v) {
    bool ok = false;
    // Both null and a failed conversion give NaN, which PlanPlausibel rejects through isfinite.
    const double d = v.isNull() ? NAN : v.toDouble(&ok);
    return ok ? d : NAN;
}

int Ganzzahl(const QVariant& v) {
    bool ok = false;
    const int i = v.toInt(&ok);
    // Null reads as 0, a valid count, while text that is no number gives -1, which fails both the
    // non-negative counter check and the grade range 1 to 4.
    return v.isNull() ? 0 : ok ? i : -1;
}

QDateTime Zeit(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    // A field read back as a plain date gets midnight; any other type gives an invalid time, which
    // fails the plausibility and log checks.
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return {};
}

// The key's row replaced by one with this state: every row of the key
// goes, so that a key found twice is mended.
void PlanzeileSchreiben(Tabelle& plan, qint32 laufnummer, const Planzustand& p) {
    plan.IndexSetzen(kLaufnummer);
    // Seek is repeated after every Delete, and the loop ends only when no row of the key is left.
    for (plan.Seek(laufnummer); !plan.NoMatch(); plan.Seek(laufnummer))
        plan.Delete();
    // The row is added only after the deletions, so the key ends with this single state.
    plan.Hinzufuegen([&] {
        plan.SetzeWert(kLaufnummer, laufnummer);
        plan.SetzeWert(kStabilitaet, p.stabilitaet);
        plan.SetzeWert(kSchwierigkeit, p.schwierigkeit);
        plan.SetzeWert(kFaellig, p.faellig);
        plan.SetzeWert(kLetzte, p.letzte);
        plan.SetzeWert(kWiederholungen, p.wiederholungen);
        plan.SetzeWert(kVergessen, p.vergessen);
    });
}

void ProtokollzeileSchreiben(Tabelle& protokoll, qint32 laufnummer, const QDateTime& zeit,
                             int note) {
    protokoll.Hinzufuegen([&] {
        protokoll.SetzeWert(kLaufnummer, laufnummer);
        protokoll.SetzeWert(kZeitpunkt, zeit);
        protokoll.SetzeWert(kNote, note);
    });
}

} // namespace

bool LernplanVorhanden(Datenbank& db) {
    const QStringList t = db.Tabellen();
    // Both tables must exist; if only one does, LernplanAnlegen adds the other.
    return Enthalten(t, LernplanTabelle) && Enthalten(t, ProtokollTabelle);
}

void LernplanAnlegen(Datenbank& db) {
    db.Atomar([&] {
        // Each table is created only if it is missing, so a call with one table present adds just
        // the other.
        const QStringList t = db.Tabellen();
        if (!Enthalten(t, LernplanTabelle)) PlantabelleAnlegen(db);
        if (!Enthalten(t, ProtokollTabelle)) ProtokolltabelleAnlegen(db);
    });
}

Planlesung PlaeneLesen(Datenbank& db, qint32 von, qint32 bis, const QDate& heute,
                       const Lernplanoptionen& o) {
    Planlesung l;
    std::vector<std::pair<qint32, Planzustand>> zeilen;
    std::unordered_map<qint32, int> jeSchluessel;
    try {
        // A missing plan table gives an empty, undamaged result, as for a file that never used the
        // schedule.
        if (!Enthalten(db.Tabellen(), LernplanTabelle)) return l;
        db.Auswahl(LernplanTabelle,
                   {kLaufnummer, kStabilitaet, kSchwierigkeit, kFaellig, kLetzte, kWiederholungen,
                    kVergessen},
                   QStringLiteral("[Laufnummer] BETWEEN ? AND ?"), {von, bis},
                   [&](const QVariantList& z) {
                       Planzustand p;
                       p.stabilitaet = Zahl(z[1]);
                       p.schwierigkeit = Zahl(z[2]);
                       p.faellig = Zeit(z[3]).date();
                       p.letzte = Zeit(z[4]);
                       p.wiederholungen = Ganzzahl(z[5]);
                       p.vergessen = Ganzzahl(z[6]);
                       // All rows are collected before any is judged, because a duplicate key is
                       // known only once the whole range has been read.
                       zeilen.emplace_back(z[0].toInt(), p);
                       ++jeSchluessel[zeilen.back().first];
                       return true;
                   });
    } catch (const Fehler& f) {
        // Any other error means unreadable content: the result stays empty and is marked
        // beschaedigt, so no state of the range is used.
        if (Umgebungsfehler(f)) throw;
        l.beschaedigt = true;
        return l;
    }
    // Every row of a key found twice is dropped and counted, as is each implausible row; verworfen
    // counts rows, not keys.
    for (const auto& [schluessel, p] : zeilen) {
        // Of two rows of one key neither can be trusted.
        if (jeSchluessel[schluessel] > 1 || !PlanPlausibel(p, heute, o))
            ++l.verworfen;
        else
            l.plaene.emplace(schluessel, p);
    }
    return l;
}

Planzustand BewertungEintragen(Datenbank& db, qint32 laufnummer, Note n, const QDateTime& jetzt,
                               const Lernplanoptionen& o, Planlesung* befund) {
    // Only this key is read. A missing, duplicated or implausible state leaves alt empty, so the
    // rating treats the card as new and the write below replaces the bad rows.
    Planlesung l = PlaeneLesen(db, laufnummer, laufnummer, jetzt.date(), o);
    std::optional<Planzustand> alt;
    if (auto it = l.plaene.find(laufnummer); it != l.plaene.end()) alt = it->second;
    const Planzustand neu = PlanBewerten(alt, n, jetzt, o);

    // The tables are created inside the same Atomar call as the rows, on the first rating in a
    // file.
    db.Atomar([&] {
        if (!LernplanVorhanden(db)) LernplanAnlegen(db);
        PlanzeileSchreiben(*db.TabelleOeffnen(LernplanTabelle), laufnummer, neu);
        ProtokollzeileSchreiben(*db.TabelleOeffnen(ProtokollTabelle), laufnummer, jetzt, int(n));
    });
    // befund is filled only once the write has returned, so the caller can report damage found by
    // the read through SchadenMelden.
    if (befund) *befund = std::move(l);
    return neu;
}

bool LernplanKopieren(Datenbank& quelle, Datenbank& ziel,
                      const std::vector<std::pair<qint32, qint32>>& schluessel,
                      const QDate& heute) {
    if (schluessel.empty()) return true;
    // The read spans all old keys from the smallest to the largest; keys in between that are not
    // in the list are read but never written.
    qint32 von = schluessel.front().first, bis = von;
    for (const auto& [alt, neu] : schluessel) {
        von = std::min(von, alt);
        bis = std::max(bis, alt);
    }
    // Plans are judged with default options; a damaged plan table stops the copy before anything
    // is written.
    const Planlesung plaene = PlaeneLesen(quelle, von, bis, heute, {});
    if (plaene.beschaedigt) return false;

    struct Eintrag {
        QDateTime zeit;
        int note;
    };
    std::unordered_map<qint32, std::vector<Eintrag>> protokoll;
    bool heil = true;
    try {
        if (Enthalten(quelle.Tabellen(), ProtokollTabelle))
            quelle.Auswahl(ProtokollTabelle, {kLaufnummer, kZeitpunkt, kNote},
                           QStringLiteral("[Laufnummer] BETWEEN ? AND ?"), {von, bis},
                           [&](const QVariantList& z) {
                               const QDateTime zeit = Zeit(z[1]);
                               const int note = Ganzzahl(z[2]);
                               // Log rows with an invalid time or a grade outside 1 to 4 are
                               // skipped rather than copied.
                               if (zeit.isValid() && note >= 1 && note <= 4)
                                   protokoll[z[0].toInt()].push_back({zeit, note});
                               return true;
                           });
    } catch (const Fehler& f) {
        if (Umgebungsfehler(f)) throw;
        // An unreadable log does not stop the copy: plans are still copied, and heil makes the
        // result false.
        protokoll.clear();
        heil = false;
    }

    bool etwas = false;
    for (const auto& [alt, neu] : schluessel)
        etwas = etwas || plaene.plaene.count(alt) || protokoll.count(alt);
    // With nothing to copy, the target gets no tables.
    if (!etwas) return heil;
    try {
        ziel.Atomar([&] {
            if (!LernplanVorhanden(ziel)) LernplanAnlegen(ziel);
            auto plan = ziel.TabelleOeffnen(LernplanTabelle);
            auto log = ziel.TabelleOeffnen(ProtokollTabelle);
            for (const auto& [alt, neu] : schluessel) {
                if (auto it = plaene.plaene.find(alt); it != plaene.plaene.end())
                    PlanzeileSchreiben(*plan, neu, it->second);
                if (auto it = protokoll.find(alt); it != protokoll.end())
                    for (const Eintrag& e : it->second)
                        ProtokollzeileSchreiben(*log, neu, e.zeit, e.note);
            }
        });
    } catch (const Fehler& f) {
        if (Umgebungsfehler(f)) throw;
        return false;
    }
    // True only if the log was read whole and the writes went through.
    return heil;
}

std::vector<Wiederholung> ProtokollLesen(Datenbank& db) {
    std::vector<Wiederholung> log;
    try {
        if (!Enthalten(db.Tabellen(), ProtokollTabelle)) return log;
        // No filter is given, so the whole log of the file is read.
        db.Auswahl(ProtokollTabelle, {kLaufnummer, kZeitpunkt, kNote}, {}, {},
                   [&](const QVariantList& z) {
                       const QDateTime zeit = Zeit(z[1]);
                       const int note = Ganzzahl(z[2]);
                       if (zeit.isValid() && note >= 1 && note <= 4)
                           log.push_back({z[0].toInt(), zeit, Note(note)});
                       return true;
                   });
    } catch (const Fehler& f) {
        // Any other error ends the read, and whatever entries were collected until then are
        // returned.
        if (Umgebungsfehler(f)) throw;
    }
    return log;
}

bool PlanLoeschen(Datenbank& db, qint32 laufnummer) {
    try {
        // The table list is read once, before the transaction; a table missing at that point is
        // skipped, so a file without a schedule has nothing deleted.
        const QStringList tabellen = db.Tabellen();
        db.Atomar([&] {
            for (const QString& name : {LernplanTabelle, ProtokollTabelle}) {
                if (!Enthalten(tabellen, name)) continue;
                auto t = db.TabelleOeffnen(name);
                t->IndexSetzen(kLaufnummer);
                // The same seek-and-delete loop as in PlanzeileSchreiben removes every row of the
                // key, in the plan and the log alike.
                for (t->Seek(laufnummer); !t->NoMatch(); t->Seek(laufnummer))
                    t->Delete();
            }
        });
        return true;
    } catch (const Fehler& f) {
        if (Umgebungsfehler(f)) throw;
        return false;
    }
}

bool Umgebungsfehler(const Fehler& f) {
    using namespace DbFehler;
    // These five error numbers are passed on to the caller; any other number is taken as damage in
    // the file.
    for (int n : {Gesperrt, KeinPlatz, NurLesen, DatentraegerFehler, ObjektUngueltig})
        if (f.nummer == n) return true;
    return false;
}

bool SchadenMelden(Lernplansitzung& s, const Planlesung& l) {
    // Returns true at most once per session, on the first reading that shows damage; later damage
    // in the same session is not reported again.
    if (!l.schaden() || s.schadenGemeldet) return false;
    s.schadenGemeldet = true;
    return true;
}

QString LernplanSchadenText() {
    // The message says the affected cards are asked as new ones, which matches PlaeneLesen leaving
    // their states out.
    return QStringLiteral("Der Lernplan dieser Kartei ist beschädigt oder enthält unmögliche "
                          "Werte. Die betroffenen Karten werden wie neue Karten abgefragt.");
}
