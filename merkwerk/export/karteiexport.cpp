#include "karteiexport.h"

#include "fortschritt.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/grafikordner.h"
#include "merkwerk/lernplan/lernplanspeicher.h"
#include "merkwerk/programm.h"
#include "plattform/dialoge.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

const QString kKarten = QStringLiteral("Merkwerk");
const QString kBaum = QStringLiteral("Baum");
const QString kGrafik = QStringLiteral("Grafik");
const QString kLaufnummer = QStringLiteral("Laufnummer");
// Cards read at a time: few statements, and little memory even when some
// cards hold megabytes.
constexpr int Blockgroesse = 64;
const QString kExportFehler = QStringLiteral("Fehler beim Exportieren der Datensätze!");

Dialoge& dlg() {
    return *dienste().dialoge;
}

// The same file under another spelling, through a symbolic or a hard link.
bool GleicheDatei(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Opens the target exclusively. A file that another program or connection
// holds goes to the error handler, which may retry; any other failure, a
// file that is no card file above all, is a failed export.
std::unique_ptr<Datenbank> ZielOeffnen(const QString& pfad) {
    for (;;) {
        try {
            auto db = Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv);
            const QStringList tabellen = db->Tabellen();
            if (tabellen.contains(kKarten) && tabellen.contains(kBaum) && KarteiAufbauPasst(*db))
                return db;
            break;
        } catch (const Fehler& f) {
            if (f.nummer != DbFehler::Gesperrt) break;
            if (Fehlerbehandlung(Orte::KarteiExportieren, f) == FehlerWahl::Ignorieren)
                return nullptr;
        }
    }
    dlg().Meldung(kExportFehler);
    return nullptr;
}

// The source cards of the entries von to bis by their keys, read with one
// statement: a lookup of its own would cost each card a read transaction.
QHash<qint32, QVariantList> BlockLesen(Datenbank& db, const QStringList& namen,
                                       const BaumZustand& baum, int von, int bis) {
    QVariantList schluessel;
    for (int e = von; e <= bis; ++e) {
        if (baum[e].Laufnummer > 0) schluessel << int(baum[e].Laufnummer);
    }
    QHash<qint32, QVariantList> zeilen;
    if (schluessel.isEmpty()) return zeilen;
    const QString bedingung = kLaufnummer + QStringLiteral(" IN (") +
                              QStringList(schluessel.size(), QStringLiteral("?")).join(u',') +
                              QLatin1Char(')');
    db.Auswahl(kKarten, namen, bedingung, schluessel, [&](const QVariantList& zeile) {
        zeilen.insert(zeile[0].toInt(), zeile);
        return true;
    });
    return zeilen;
}

// One run over the range into the open target.
class Exportlauf {
  public:
    Exportlauf(Programm& p, Baumkontext& k, Datenbank& ziel, QString zielordner)
        : m_p(p), m_k(k), m_ziel(ziel), m_zielordner(std::move(zielordner)),
          m_fortschritt(p.kartei) {}

    // Copies the cards and appends their entries to the target's tree, all
    // in one transaction. False after a failure, which is rolled back and
    // reported.
    bool Ausfuehren() {
        try {
            m_ziel.TransaktionBeginnen();
            try {
                Kopieren();
                if (!m_texte.karte1.isEmpty()) BaumtexteSchreiben(m_ziel, m_texte, true);
                // The cards' schedules go along under their new keys; a
                // damaged schedule stays behind without stopping the export.
                if (m_p.kartei.offen())
                    LernplanKopieren(*m_p.kartei.db, m_ziel, m_schluessel, QDate::currentDate());
                m_ziel.TransaktionBestaetigen();
            } catch (const Fehler&) {
                try {
                    m_ziel.TransaktionVerwerfen();
                } catch (const Fehler&) {
                    // Closing the target takes back what is left of it.
                }
                throw;
            }
        } catch (const Fehler&) {
            m_grafiken.clear();
            dlg().Meldung(kExportFehler);
            return false;
        }
        return true;
    }

    // The pictures of the cards that went over, into the target's picture
    // folder; a file that is there already stays.
    void GrafikenKopieren() {
        const QString ordner = Grafikordner(m_zielordner);
        for (const auto& grafik : std::as_const(m_grafiken)) {
            const QString& quelle = grafik.first;
            const QString ziel = ordner + grafik.second;
            if (QFileInfo::exists(ziel) || QFileInfo(ziel).isSymLink()) continue;
            Schritt(Orte::ExportGrafik, [&] {
                if (!QDir().mkpath(ordner))
                    throw Fehler{Laufzeitfehler::Pfadzugriff,
                                 QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + ordner};
                QFile datei(quelle);
                // QFile writes beside the target and renames: a failed copy
                // leaves no half picture.
                if (!datei.copy(ziel))
                    throw Fehler{Laufzeitfehler::Pfadzugriff,
                                 QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + ziel +
                                     QStringLiteral(" (") + datei.errorString() + QLatin1Char(')')};
            });
        }
    }

  private:
    void Kopieren() {
        KarteiZustand& kartei = m_p.kartei;
        const auto karten = m_ziel.TabelleOeffnen(kKarten);
        // Fields by name: a target made elsewhere may order them otherwise.
        QStringList namen{kLaufnummer};
        std::vector<int> ziele;
        for (const FeldDefinition& f : KartenDefinition().felder) {
            if (f.autoWert) continue;
            namen << f.name;
            ziele.push_back(karten->FeldPosition(f.name));
        }
        const qsizetype grafik = namen.indexOf(kGrafik);

        const BaumZustand& baum = m_k.baum;
        const int erster = m_k.liste.bereichErster;
        const int letzter = m_k.liste.bereichLetzter;
        const int ebene = baum[erster].Ebene;
        bool fehltGemeldet = false;
        for (int block = erster; block <= letzter; block += Blockgroesse) {
            // Events ran during the boxes: the program may have closed the
            // card file meanwhile.
            if (!kartei.offen()) return;
            const int ende = std::min(letzter, block + Blockgroesse - 1);
            const QHash<qint32, QVariantList> zeilen =
                BlockLesen(*kartei.db, namen, baum, block, ende);
            for (int e = block; e <= ende; ++e) {
                const auto zeile = zeilen.constFind(baum[e].Laufnummer);
                if (zeile == zeilen.cend()) {
                    // One message for the run: a damaged tree would ask once
                    // for every entry.
                    if (!fehltGemeldet)
                        dlg().Meldung(QStringLiteral("Karte konnte nicht gefunden werden!"));
                    fehltGemeldet = true;
                    continue;
                }
                m_fortschritt.Zeigen(QStringLiteral("Karte '") + QString::number(e) +
                                     QStringLiteral("' wird exportiert!"));
                if (!PlatzPruefen(m_zielordner, 32000, false))
                    throw Fehler{DbFehler::KeinPlatz,
                                 QStringLiteral("Nicht genügend Speicher vorhanden!")};

                karten->Hinzufuegen([&] {
                    for (std::size_t i = 0; i < ziele.size(); ++i)
                        karten->SetzeWert(ziele[i], (*zeile)[qsizetype(i) + 1]);
                });
                const qint64 neu = karten->LetzterNeuerSchluessel();
                if (neu > LaufnummerMaximum) {
                    // The tree cannot point at such a card; the run ends with
                    // the cards before it.
                    karten->MoveLast();
                    karten->Delete();
                    return;
                }
                m_schluessel.emplace_back(baum[e].Laufnummer, qint32(neu));
                BaumtexteAnfuegen(m_texte, qint32(neu),
                                  std::clamp(baum[e].Ebene - ebene + 1, 1, int(EbeneMaximum)));

                const QString pfad = GrafikPfad(kartei.ordner, (*zeile)[grafik].toString());
                if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
                    m_grafiken.emplace_back(pfad, QFileInfo(pfad).fileName());

                if (AbbruchPruefen(m_p.abbruch) || !kartei.offen()) return;
            }
        }
    }

    Programm& m_p;
    Baumkontext& m_k;
    Datenbank& m_ziel;
    QString m_zielordner;
    Fortschritt m_fortschritt;
    Baumtexte m_texte;
    std::vector<std::pair<QString, QString>> m_grafiken; // source file, name
    std::vector<std::pair<qint32, qint32>> m_schluessel; // card keys: source, target
};

} // namespace

void KarteiExportieren(Programm& p, Baumkontext& k, const QString& ziel) {
    KarteiZustand& kartei = p.kartei;
    if (!kartei.offen() || k.baum.leer()) return;
    if (ziel == kartei.pfad() || GleicheDatei(ziel, kartei.pfad())) {
        dlg().Meldung(QStringLiteral("Export nicht möglich in aktuell geöffnete Datenbank!"));
        return;
    }

    const Befehlsrahmen rahmen;
    // Busy from here: opening may wait for the error handler's answer.
    p.befehl.beschaeftigt = true;
    if (TestDatei(ziel)) {
        if (const auto db = ZielOeffnen(ziel)) {
            p.abbruch.Loeschen();
            BereichPruefen(k);
            Exportlauf lauf(p, k, *db, QFileInfo(ziel).absolutePath() + QLatin1Char('/'));
            const bool gelungen = lauf.Ausfuehren();
            db->Schliessen();
            if (gelungen) lauf.GrafikenKopieren();
        }
    }
    if (kartei.meldungSetzen) kartei.meldungSetzen(QString());
    k.liste.bereich = Bereich::AlleKarten;
    p.befehl.beschaeftigt = false;
}
