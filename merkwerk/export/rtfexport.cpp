#include "rtfexport.h"

#include "gemeinsam/dateien.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/export/fortschritt.h"
#include "merkwerk/export/grafikkopie.h"
#include "merkwerk/export/rtfdokument.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/feldumwandlung.h"
#include "merkwerk/grafikordner.h"
#include "merkwerk/programm.h"
#include "plattform/codepage1252.h"
#include "plattform/dialoge.h"
#include "plattform/uhr.h"
#include "plattform/zwischendatei.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

const QString kKarteFehlt = QStringLiteral("Karte konnte nicht gefunden werden!");

constexpr qint64 kMindestPlatz = 32000;
// The document goes to the file in pieces of about this size.
constexpr qsizetype kPuffer = 1 << 16;
// The status message changes, and window events run, at most this often
// (ms): a click on the message still shows at once, and the export is not
// held up by repainting for each card.
constexpr qint64 kTakt = 20;
// Cards read with one statement: the preparation reads only the formatting.
constexpr int kVorbereitungsblock = 64;
constexpr int kExportblock = 16;
// Pictures with a line in the document: below this count.
constexpr int kGrafikenGrenze = 10000;

// The fields each pass reads; the card's key comes last.
const QStringList kVorbereitungsfelder = {
    QStringLiteral("DefinitionRTF"), QStringLiteral("BegriffRTF"), QStringLiteral("Laufnummer")};
const QStringList kExportfelder = {
    QStringLiteral("Begriff"),       QStringLiteral("BegriffRTF"), QStringLiteral("Definition"),
    QStringLiteral("DefinitionRTF"), QStringLiteral("Grafik"),     QStringLiteral("DatumErfasst"),
    QStringLiteral("Quelle"),        QStringLiteral("Siehe"),      QStringLiteral("Laufnummer")};

// A stored Formatkette as bytes, as Datensatz::Bytes gives it: characters up
// to U+00FF are their byte, others their code page 1252 byte or "?".
QByteArray AlsBytes(const QVariant& wert) {
    const QString text = wert.toString();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c <= 0xFF) {
            bytes += char(c);
        } else {
            const int b = cp1252::Byte(c);
            bytes += b >= 0 ? char(b) : '?';
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return bytes;
}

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
        if (!m_zwischen->Offen())
            throw Fehler{Laufzeitfehler::Pfadzugriff, Text(m_zwischen->Fehlertext())};
        // A descriptor of its own, so that a failed write tells how much
        // went and a retry goes on from there.
        m_datei.setFileName(m_zwischen->Pfad());
        if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw Fehler{Laufzeitfehler::Pfadzugriff, Text(m_datei.errorString())};
    }

    // What was written leaves the buffer.
    void Schreiben(QByteArray& puffer) {
        while (!puffer.isEmpty()) {
            const qint64 n = m_datei.write(puffer);
            if (n <= 0) throw Fehler{Laufzeitfehler::EinAusgabe, Text(m_datei.errorString())};
            puffer.remove(0, n);
        }
    }

    // The complete document takes the target's place.
    void Uebernehmen() {
        m_datei.close();
        if (!m_zwischen->Uebernehmen(true))
            throw Fehler{Laufzeitfehler::Pfadzugriff, Text(m_zwischen->Fehlertext())};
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
        // The range the selection panel applied. The choice itself says
        // nothing here: the panel leaves it as test mode and search set it.
        BereichPruefen(m_k);
        m_erster = m_k.liste.bereichErster;
        m_letzter = m_k.liste.bereichLetzter;
        if (!Vorbereiten()) return;
        m_schriften.StandardFestlegen();
        Exportieren();
    }

  private:
    // The fields of kVorbereitungsfelder and kExportfelder.
    enum Vorbereitungsfeld { VDefinitionRtf, VBegriffRtf };
    enum Exportfeld {
        EBegriff,
        EBegriffRtf,
        EDefinition,
        EDefinitionRtf,
        EGrafik,
        EDatum,
        EQuelle,
        ESiehe,
        ELaufnummer
    };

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
               QStringLiteral("Karte '") + QString::number(eintrag) + was + AbbruchHinweis);
    }

    // The cards of a run of entries, read with one statement: a pass costs
    // one lookup for every few cards instead of one for each, and holds no
    // more than those few cards.
    struct Block {
        int erster = 0;
        int letzter = -1;
        bool gelesen = false;
        QHash<qint32, QVariantList> karten; // by Laufnummer, the last field read
    };

    // The fields of the entry's card, read with those of the next entries
    // when the block does not hold it. A missing card is passed over; the
    // user hears of it once in a run, not for every one.
    bool KarteLesen(int eintrag, int groesse, const QString& ort, const QStringList& felder,
                    Block& b, QVariantList& werte) {
        if (eintrag < b.erster || eintrag > b.letzter) {
            b.erster = eintrag;
            b.letzter = qMin(m_letzter, eintrag + groesse - 1);
            // Always as many keys, the last one repeated, so that every
            // block runs the same statement.
            QVariantList schluessel;
            QString bedingung = QStringLiteral("[Laufnummer] IN (");
            for (int j = 0; j < groesse; ++j) {
                schluessel << qint32(m_k.baum[qMin(b.erster + j, b.letzter)].Laufnummer);
                bedingung += j == 0 ? QStringLiteral("?") : QStringLiteral(",?");
            }
            bedingung += u')';
            b.gelesen = Schritt(ort, [&] {
                b.karten.clear();
                m_p.kartei.db->Auswahl(QStringLiteral("Merkwerk"), felder, bedingung, schluessel,
                                       [&](const QVariantList& zeile) {
                                           b.karten.insert(zeile.last().toInt(), zeile);
                                           return true;
                                       });
            });
        }
        if (!b.gelesen) return false;
        const auto karte = b.karten.constFind(m_k.baum[eintrag].Laufnummer);
        if (karte == b.karten.cend()) {
            if (!m_fehlendGemeldet) {
                m_fehlendGemeldet = true;
                dienste().dialoge->Meldung(kKarteFehlt);
            }
            return false;
        }
        werte = *karte;
        return true;
    }

    bool Vorbereiten() {
        Block block;
        for (int i = m_erster; i <= m_letzter; ++i) {
            const bool takt = Takt();
            if (takt) Fortschritt(i, QStringLiteral("' wird vorbereitet!"));
            QVariantList werte;
            if (KarteLesen(i, kVorbereitungsblock, Orte::RtfVorbereiten, kVorbereitungsfelder,
                           block, werte)) {
                m_schriften.Sammeln(AlsBytes(werte[VDefinitionRtf]));
                m_schriften.Sammeln(AlsBytes(werte[VBegriffRtf]));
            }
            if (Schluss(takt)) return false;
        }
        Melden(m_p.kartei, QString());
        return true;
    }

    void Exportieren() {
        // A run killed earlier left its unfinished document (or picture)
        // here; a writer still at work holds its file locked and keeps it.
        ZwischendateienAufraeumen(m_ordner, m_dokument);
        if (!PlatzPruefen(m_dokument, kMindestPlatz, true)) return;
        Dokumentdatei datei(m_dokument);
        if (!Schritt(Orte::RtfDatei, [&] { datei.Oeffnen(); })) return;
        QByteArray puffer;
        puffer.reserve(kPuffer + kPuffer / 4);
        KopfSchreiben(puffer, m_schriften, m_heute);
        bool vollstaendig = true;
        Block block;
        for (int i = m_erster; i <= m_letzter; ++i) {
            const bool takt = Takt();
            if (takt) Fortschritt(i, QStringLiteral("' wird exportiert!"));
            QVariantList werte;
            if (KarteLesen(i, kExportblock, Orte::RtfKarteSchreiben, kExportfelder, block, werte))
                KarteSchreiben(i, werte, puffer);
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

    void KarteSchreiben(int eintrag, const QVariantList& w, QByteArray& puffer) {
        const QString definition = w[EDefinition].toString();
        const QString grafik = w[EGrafik].toString();
        BegriffsblockSchreiben(puffer, m_k.baum[eintrag].Ebene, w[EBegriff].toString(),
                               AlsBytes(w[EBegriffRtf]), m_schriften);
        if (definition.isEmpty() && grafik.isEmpty()) return;
        if (!grafik.isEmpty())
            GrafikSchreiben(grafik, puffer);
        else
            DefinitionsblockSchreiben(puffer, definition, AlsBytes(w[EDefinitionRtf]), m_schriften);
        KartenzeileSchreiben(puffer,
                             {w[ELaufnummer].toInt(), WertAlsText(w[EDatum]), w[EQuelle].toString(),
                              w[ESiehe].toString()},
                             m_schriften);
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
