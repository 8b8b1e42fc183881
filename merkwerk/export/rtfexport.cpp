#include "rtfexport.h"

#include "gemeinsam/dateien.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/export/grafikkopie.h"
#include "merkwerk/export/rtfdokument.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/feldumwandlung.h"
#include "merkwerk/grafikordner.h"
#include "merkwerk/programm.h"
#include "plattform/dialoge.h"
#include "plattform/uhr.h"
#include "plattform/zwischendatei.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

const QString kKarteFehlt = QStringLiteral("Karte konnte nicht gefunden werden!");
const QString kAbbruchHinweis = QStringLiteral(" (Abbruch durch Mausklick auf diese Region)");

constexpr qint64 kMindestPlatz = 32000;
// The document goes to the file in pieces of about this size.
constexpr qsizetype kPuffer = 1 << 16;
// The status message changes, and window events run, at most this often
// (ms): a click on the message still shows at once, and the export is not
// held up by repainting for each card.
constexpr qint64 kTakt = 20;
// Pictures with a line in the document: below this count.
constexpr int kGrafikenGrenze = 10000;

void Melden(KarteiZustand& kartei, const QString& text) {
    if (kartei.meldungSetzen) kartei.meldungSetzen(text);
}

// The document under a temporary name beside its target.
class Dokumentdatei {
  public:
    explicit Dokumentdatei(const QString& ziel) : m_ziel(ziel) {}

    void Oeffnen() {
        m_datei.close();
        m_zwischen = std::make_unique<Zwischendatei>(m_ziel);
        if (!m_zwischen->Offen()) throw Fehler{75, Text(m_zwischen->Fehlertext())};
        // A descriptor of its own, so that a failed write tells how much
        // went and a retry goes on from there.
        m_datei.setFileName(m_zwischen->Pfad());
        if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw Fehler{75, Text(m_datei.errorString())};
    }

    // What was written leaves the buffer.
    void Schreiben(QByteArray& puffer) {
        while (!puffer.isEmpty()) {
            const qint64 n = m_datei.write(puffer);
            if (n <= 0) throw Fehler{57, Text(m_datei.errorString())};
            puffer.remove(0, n);
        }
    }

    // The complete document takes the target's place.
    void Uebernehmen() {
        m_datei.close();
        if (!m_zwischen->Uebernehmen(true)) throw Fehler{75, Text(m_zwischen->Fehlertext())};
    }

  private:
    QString Text(const QString& grund) const {
        return QStringLiteral("Fehler beim Schreiben der Datei: ") + m_ziel +
               (grund.isEmpty() ? QString() : QStringLiteral(" (") + grund + u')');
    }

    QString m_ziel;
    std::unique_ptr<Zwischendatei> m_zwischen;
    QFile m_datei;
};

class Exportlauf {
  public:
    Exportlauf(Programm& p, Baumkontext& k, const QString& dokument, const QDate& heute)
        : m_p(p), m_k(k), m_dokument(dokument), m_ordner(QFileInfo(dokument).absolutePath() + u'/'),
          m_heute(heute) {}

    void Ausfuehren() {
        const BaumlistenZustand& l = m_k.liste;
        if (l.bereich == Bereich::AlleKarten) {
            m_erster = 1;
            m_letzter = m_k.baum.anzahl;
        } else {
            m_erster = qMax(1, l.bereichErster);
            m_letzter = qMin(m_k.baum.anzahl, l.bereichLetzter);
        }
        if (!Schritt(Orte::RtfExportieren, [&] { Oeffnen(); })) return;
        if (!Vorbereiten()) return;
        m_schriften.StandardFestlegen();
        Exportieren();
    }

  private:
    struct Felder {
        int begriff, begriffRtf, definition, definitionRtf, grafik, datum, quelle, siehe,
            laufnummer;
    };

    void Oeffnen() {
        m_karten = m_p.kartei.db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        m_karten->IndexSetzen(QStringLiteral("Laufnummer"));
        // Every card is read whole: one statement a card instead of one a
        // field.
        m_karten->GanzeZeilenLesen();
        const Tabelle& t = *m_karten;
        m_feld = {t.FeldPosition(QStringLiteral("Begriff")),
                  t.FeldPosition(QStringLiteral("BegriffRTF")),
                  t.FeldPosition(QStringLiteral("Definition")),
                  t.FeldPosition(QStringLiteral("DefinitionRTF")),
                  t.FeldPosition(QStringLiteral("Grafik")),
                  t.FeldPosition(QStringLiteral("DatumErfasst")),
                  t.FeldPosition(QStringLiteral("Quelle")),
                  t.FeldPosition(QStringLiteral("Siehe")),
                  t.FeldPosition(QStringLiteral("Laufnummer"))};
    }

    // Whether this card shows its number and lets window events run.
    bool Takt() {
        Uhr* uhr = dienste().uhr;
        if (!uhr) return true;
        const qint64 jetzt = uhr->Millisekunden();
        if (m_getaktet && jetzt - m_zuletzt < kTakt) return false;
        m_getaktet = true;
        m_zuletzt = jetzt;
        return true;
    }

    // Between cards: true when the run is to stop.
    bool Schluss(bool takt) {
        if (takt && dienste().uhr) dienste().uhr->EreignisseVerarbeiten();
        // The program may have closed the card file while the events ran.
        if (!m_p.kartei.offen() || BefehlAbgebrochen()) return true;
        return AbbruchPruefen(m_p.abbruch);
    }

    void Fortschritt(int eintrag, const QString& was) {
        Melden(m_p.kartei,
               QStringLiteral("Karte '") + QString::number(eintrag) + was + kAbbruchHinweis);
    }

    // Positions the cursor on the card of the entry. A missing card is
    // passed over; the user hears of it once in a run, not for every one.
    bool KarteSuchen(int eintrag) {
        bool da = false;
        const qint32 laufnummer = m_k.baum[eintrag].Laufnummer;
        if (!Schritt(Orte::RtfExportieren, [&] {
                m_karten->Seek(laufnummer);
                da = !m_karten->NoMatch();
            }))
            return false;
        if (!da && !m_fehlendGemeldet) {
            m_fehlendGemeldet = true;
            dienste().dialoge->Meldung(kKarteFehlt);
        }
        return da;
    }

    bool Vorbereiten() {
        for (int i = m_erster; i <= m_letzter; ++i) {
            const bool takt = Takt();
            if (takt) Fortschritt(i, QStringLiteral("' wird vorbereitet!"));
            if (KarteSuchen(i)) {
                QByteArray definition, begriff;
                if (Schritt(Orte::RtfVorbereiten, [&] {
                        definition = m_karten->Bytes(m_feld.definitionRtf);
                        begriff = m_karten->Bytes(m_feld.begriffRtf);
                    })) {
                    m_schriften.Sammeln(definition);
                    m_schriften.Sammeln(begriff);
                }
            }
            if (Schluss(takt)) return false;
        }
        Melden(m_p.kartei, QString());
        return true;
    }

    void Exportieren() {
        if (!PlatzPruefen(m_dokument, kMindestPlatz, true)) return;
        Dokumentdatei datei(m_dokument);
        if (!Schritt(Orte::RtfDatei, [&] { datei.Oeffnen(); })) return;
        QByteArray puffer;
        puffer.reserve(kPuffer + kPuffer / 4);
        KopfSchreiben(puffer, m_schriften, m_heute);
        bool vollstaendig = true;
        for (int i = m_erster; i <= m_letzter; ++i) {
            const bool takt = Takt();
            if (takt) Fortschritt(i, QStringLiteral("' wird exportiert!"));
            if (KarteSuchen(i)) KarteSchreiben(i, puffer);
            if (puffer.size() >= kPuffer) {
                // The free space only shrinks by what is written, so it is
                // checked when the cards gathered so far go to the file.
                if (!PlatzPruefen(m_dokument, kMindestPlatz + puffer.size(), true)) break;
                if (!Schritt(Orte::RtfDatei, [&] { datei.Schreiben(puffer); })) {
                    vollstaendig = false;
                    break;
                }
            }
            if (Schluss(takt)) break;
        }
        if (vollstaendig) {
            EndeSchreiben(puffer);
            vollstaendig = Schritt(Orte::RtfDatei, [&] { datei.Schreiben(puffer); }) &&
                           Schritt(Orte::RtfDatei, [&] { datei.Uebernehmen(); });
        }
        // A document that could not be completed is not put in place, and
        // the pictures copied for it go too.
        if (!vollstaendig) {
            for (const QString& kopie : m_kopien)
                QFile::remove(kopie);
        }
    }

    void KarteSchreiben(int eintrag, QByteArray& puffer) {
        QString begriff, definition, grafik, quelle, siehe;
        QByteArray begriffRtf, definitionRtf;
        QVariant datum;
        qint32 laufnummer = 0;
        const Tabelle& t = *m_karten;
        if (!Schritt(Orte::RtfKarteSchreiben, [&] {
                begriff = t.Wert(m_feld.begriff).toString();
                begriffRtf = t.Bytes(m_feld.begriffRtf);
                definition = t.Wert(m_feld.definition).toString();
                definitionRtf = t.Bytes(m_feld.definitionRtf);
                grafik = t.Wert(m_feld.grafik).toString();
                datum = t.Wert(m_feld.datum);
                quelle = t.Wert(m_feld.quelle).toString();
                siehe = t.Wert(m_feld.siehe).toString();
                laufnummer = t.Wert(m_feld.laufnummer).toInt();
            }))
            return;
        BegriffsblockSchreiben(puffer, m_k.baum[eintrag].Ebene, begriff, begriffRtf, m_schriften);
        if (definition.isEmpty() && grafik.isEmpty()) return;
        if (!grafik.isEmpty())
            GrafikSchreiben(grafik, puffer);
        else
            DefinitionsblockSchreiben(puffer, definition, definitionRtf, m_schriften);
        KartenzeileSchreiben(puffer, {laufnummer, WertAlsText(datum), quelle, siehe}, m_schriften);
    }

    // Only a plain file name inside the card file's picture folder is
    // followed; any other name counts as a missing picture.
    void GrafikSchreiben(const QString& name, QByteArray& puffer) {
        const QString quelle = GrafikPfad(m_p.kartei.ordner, name);
        if (quelle.isEmpty() || !TestDatei(quelle)) return;
        if (++m_grafiken >= kGrafikenGrenze) return;
        QString kopie;
        if (!Schritt(Orte::RtfGrafik, [&] {
                kopie = GrafikKopieren(quelle, m_ordner, GrafikEndung(name), m_grafiknummer);
            }))
            return;
        m_kopien.push_back(kopie);
        GrafikzeileSchreiben(puffer, kopie, m_schriften);
    }

    Programm& m_p;
    Baumkontext& m_k;
    const QString m_dokument;
    const QString m_ordner;
    const QDate m_heute;
    std::unique_ptr<Tabelle> m_karten;
    Felder m_feld{};
    Exportschriften m_schriften;
    int m_erster = 1;
    int m_letzter = 0;
    bool m_fehlendGemeldet = false;
    bool m_getaktet = false;
    qint64 m_zuletzt = 0;
    int m_grafiken = 0;
    int m_grafiknummer = 1;
    std::vector<QString> m_kopien;
};

} // namespace

void RtfExportieren(Programm& p, Baumkontext& baum, const QString& dokument, const QDate& heute) {
    if (!p.kartei.offen() || baum.baum.leer()) return;
    const Befehlsrahmen rahmen;
    p.befehl.beschaeftigt = true;
    p.abbruch.Loeschen();
    const int aktuell = AktuellerEintrag(baum);
    const qint32 gemerkt = aktuell > 0 ? baum.baum[aktuell].Laufnummer : 0;

    Exportlauf(p, baum, dokument, heute).Ausfuehren();

    if (p.kartei.offen() && gemerkt > 0)
        Schritt(Orte::RtfExportieren, [&] { p.kartei.karten->Seek(gemerkt); });
    Melden(p.kartei, QString());
    baum.liste.bereich = Bereich::AlleKarten;
    p.befehl.beschaeftigt = false;
}
