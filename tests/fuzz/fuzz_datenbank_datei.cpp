// Any bytes as a card file: opening, the full check beside the open file,
// walking every table, its indexes and a search, and the repair must end in
// a result or an engine error, never in a crash or a hang.
//
// The file lies in a folder in memory (/dev/shm where there is one): the
// engine's writes and flushes then cost nothing, and the fuzzer gets through
// hundreds of inputs a second instead of a few. Card files of 512-byte
// pages (fuzz_datenbank_saat) are a few kilobytes; larger inputs add only
// time, so they are passed over.

#include "plattform/datenbank.h"
#include "plattform/datenbank_pruefung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kHoechstens = 64 * 1024;

void Erkunden(Datenbank& db) {
    const QStringList tabellen = db.Tabellen();
    for (const QString& name : tabellen.mid(0, 6)) {
        try {
            db.Definition(name);
            const auto indizes = db.Indizes(name);
            auto t = db.TabelleOeffnen(name);
            for (int zeile = 0; zeile < 40 && !t->Eof(); ++zeile, t->MoveNext())
                for (int f = 0; f < t->FeldAnzahl(); ++f) {
                    t->Wert(f);
                    if (t->FeldInfo(f).typ == FeldTyp::Memo) t->Bytes(f);
                }
            for (size_t i = 0; i < indizes.size() && i < 4; ++i) {
                t->IndexSetzen(indizes[i].name);
                t->MoveLast();
                for (int n = 0; n < 3 && !t->Bof(); ++n)
                    t->MovePrevious();
                t->Seek(1);
            }
            auto s = db.SchnappschussOeffnen(name);
            const QString feld = t->FeldInfo(0).name;
            s->FindFirst(QStringLiteral("[%1] LIKE ?").arg(feld), {QStringLiteral("*a*")});
            s->FindNext(QStringLiteral("[%1] IS NULL").arg(feld));
            t->AddNew();
            t->Update();
        } catch (const Fehler&) {
        }
    }
}

QString Ordner() {
    const QString speicher = QStringLiteral("/dev/shm");
    static QTemporaryDir ordner(QDir(speicher).exists()
                                    ? speicher + QStringLiteral("/merkwerk-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/merkwerk-fuzz-XXXXXX"));
    return ordner.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse > kHoechstens) return 0;
    const QString pfad = Ordner() + QStringLiteral("/fuzz.mdb");
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(daten), qint64(groesse));
    }
    QFile::remove(pfad + QStringLiteral("-journal"));
    try {
        auto db = Datenbank::Oeffnen(pfad);
        // Nobody stops it and nobody writes: it comes to an answer.
        const std::atomic<bool> halt{false};
        const Pruefbefund befund = DatenbankPruefen(pfad, halt);
        if (befund.art == Pruefbefund::Art::Abgebrochen || befund.neustarts != 0) std::abort();
        Erkunden(*db);
    } catch (const Fehler&) {
    }
    try {
        Datenbank::Reparieren(pfad);
        auto db = Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv);
        Erkunden(*db);
    } catch (const Fehler&) {
    }
    return 0;
}
