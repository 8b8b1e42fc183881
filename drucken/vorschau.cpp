/*
 * Records a print run as sheets of drawings for the preview. Vorschaudrucker passes font values to
 * the measuring printer first and keeps them only if that call returns. Each drawing call stores
 * an entry with the current position and font on the current sheet, and BlattZeichnen replays a
 * sheet onto another printer. Vorschau lays sheets out on demand: each is printed alone from a
 * stored start (card, cards before, report state). Laying out the last known sheet records the
 * next start, and a few laid-out sheets are kept, most recently used first.
 */
#include "vorschau.h"

#include "plattform/fehler.h"

#include <algorithm>

// --- the preview's printer ---

Vorschaueintrag Vorschaudrucker::Neu(Vorschaueintrag::Art art) const {
    // Each entry captures the position and font values in effect when it is drawn.
    Vorschaueintrag e;
    e.art = art;
    e.x = m_x;
    e.y = m_y;
    e.schrift = m_schrift;
    e.groesse = m_groesse;
    e.fett = m_fett;
    e.kursiv = m_kursiv;
    e.unterstrichen = m_unterstrichen;
    e.farbe = m_farbe;
    return e;
}

Vorschaublatt& Vorschaudrucker::Blatt() {
    // A new sheet starts when none exists or m_seiteOffen is false.
    if (!m_seiteOffen || blaetter.empty()) {
        blaetter.emplace_back();
        m_seiteOffen = true;
    }
    return blaetter.back();
}

void Vorschaudrucker::PositionSetzen(int x, int y) {
    m_x = x;
    m_y = y;
}

// The measuring printer decides what it takes; only a value it took is kept.
void Vorschaudrucker::Schriftname(const QString& name) {
    m_messung.Schriftname(name);
    m_schrift = name;
}

void Vorschaudrucker::Schriftgroesse(double punkte) {
    m_messung.Schriftgroesse(punkte);
    m_groesse = punkte;
}

void Vorschaudrucker::Fett(bool an) {
    m_messung.Fett(an);
    m_fett = an;
}

void Vorschaudrucker::Kursiv(bool an) {
    m_messung.Kursiv(an);
    m_kursiv = an;
}

void Vorschaudrucker::Unterstrichen(bool an) {
    m_messung.Unterstrichen(an);
    m_unterstrichen = an;
}

void Vorschaudrucker::Text(const QString& text) {
    Vorschaueintrag e = Neu(Vorschaueintrag::Art::Text);
    e.text = text;
    // x moves by the measured width, so the next text continues right after this one.
    e.breite = TextBreite(text);
    m_x += e.breite;
    Blatt().zeichnungen.push_back(std::move(e));
}

void Vorschaudrucker::Linie(int dx, int dy) {
    Vorschaueintrag e = Neu(Vorschaueintrag::Art::Linie);
    e.breite = dx;
    e.hoehe = dy;
    Blatt().zeichnungen.push_back(std::move(e));
    // Lines are relative, and the position moves to the line's end; rectangles leave it unchanged.
    m_x += dx;
    m_y += dy;
}

void Vorschaudrucker::Rechteck(int breite, int hoehe, bool gefuellt, const QColor& farbe) {
    Vorschaueintrag e = Neu(Vorschaueintrag::Art::Rechteck);
    e.breite = breite;
    e.hoehe = hoehe;
    e.gefuellt = gefuellt;
    e.farbe = farbe;
    Blatt().zeichnungen.push_back(std::move(e));
}

void Vorschaudrucker::Bild(const QImage& bild, const QRectF& quelle, const QRect& ziel) {
    Vorschaueintrag e = Neu(Vorschaueintrag::Art::Bild);
    // Pictures take their position from the target rectangle, not from the current position.
    e.x = ziel.x();
    e.y = ziel.y();
    e.breite = ziel.width();
    e.hoehe = ziel.height();
    e.bild = bild; // shared with the engine's picture, not copied
    e.quelle = quelle;
    Blatt().zeichnungen.push_back(std::move(e));
}

void BlattZeichnen(const Vorschaublatt& blatt, Drucker& ziel) {
    using Art = Vorschaueintrag::Art;
    for (const Vorschaueintrag& e : blatt.zeichnungen) {
        try {
            // Colour and position are set for every entry; text entries also set each font value
            // before drawing.
            ziel.Textfarbe(e.farbe);
            ziel.PositionSetzen(e.x, e.y);
            switch (e.art) {
            case Art::Text:
                ziel.Schriftname(e.schrift);
                ziel.Schriftgroesse(e.groesse);
                ziel.Fett(e.fett);
                ziel.Kursiv(e.kursiv);
                ziel.Unterstrichen(e.unterstrichen);
                ziel.Text(e.text);
                break;
            case Art::Linie:
                ziel.Linie(e.breite, e.hoehe);
                break;
            case Art::Rechteck:
                ziel.Rechteck(e.breite, e.hoehe, e.gefuellt, e.farbe);
                break;
            case Art::Bild:
                ziel.Bild(e.bild, e.quelle, QRect(e.x, e.y, e.breite, e.hoehe));
                break;
            }
        } catch (const Fehler&) {
            // The measuring printer took these values; a screen that does
            // not only loses this drawing.
        }
    }
}

// --- the sheets of a run ---

Vorschau::Vorschau(const Reportdefinition& report, Drucker& messung, Druckquelle& quelle,
                   Druckprogramm programm, const Druckauftrag& auftrag)
    : m_messung(messung), m_quelle(quelle), m_programm(programm), m_auftrag(auftrag) {
    // Zero sheets when the card range is empty or starts below 1; otherwise seitenGesamt, at least
    // 1, serves as the count until the end is found.
    m_seiten = auftrag.erster >= 1 && auftrag.erster <= auftrag.letzter
                   ? std::max(1, auftrag.seitenGesamt)
                   : 0;
    m_anfaenge.push_back({auftrag.erster, 0, std::make_shared<const Reportdefinition>(report)});
}

Vorschau::Vorschau(const Reportdefinition& report, Drucker& messung, Druckquelle& quelle,
                   Druckprogramm programm)
    : m_messung(messung), m_quelle(quelle), m_programm(programm), m_testseite(true), m_seiten(1),
      m_endeBekannt(true) {
    // A test page is one sheet whose end is known from the start.
    m_anfaenge.push_back({1, 0, std::make_shared<const Reportdefinition>(report)});
}

bool Vorschau::Auslegen(int seite, Vorschaublatt& blatt) {
    // Needs seite to be no more than the number of known starts.
    const Anfang anfang = m_anfaenge[size_t(seite) - 1];
    // Objects may change the report while they print; each sheet starts
    // from the report as the sheets before it left it.
    Reportdefinition report = *anfang.report;
    Vorschaudrucker drucker(m_messung);
    Druck d(report, drucker, m_quelle, m_programm);
    if (m_testseite) {
        TestseiteDrucken(d);
    } else {
        Druckauftrag auftrag = m_auftrag;
        auftrag.erster = anfang.eintrag;
        auftrag.zuvor = anfang.zuvor;
        auftrag.ersteSeite = seite;
        // Each layout prints exactly one sheet from its own start, and only the first recorded
        // sheet is used.
        auftrag.blaetter = 1;
        KartenDrucken(d, auftrag);
    }
    // No drawing at all means the cards ran out before this sheet.
    if (drucker.blaetter.empty()) return false;
    blatt = std::move(drucker.blaetter.front());

    // Only the last known sheet, while the end is still open, records a further start.
    if (m_endeBekannt || seite != int(m_anfaenge.size())) return true;
    // The run ends when the current card is past the last one or the sheet count is reached.
    if (d.aktuell > m_auftrag.letzter || seite >= m_seiten) {
        m_seiten = seite;
        m_endeBekannt = true;
        return true;
    }
    // An unchanged report shares the previous pointer; a changed one is stored as a new copy.
    auto naechster = report == *anfang.report
                         ? anfang.report
                         : std::make_shared<const Reportdefinition>(std::move(report));
    m_anfaenge.push_back({d.aktuell, d.aktuell - 1, std::move(naechster)});
    return true;
}

const Vorschaublatt* Vorschau::Blatt(int seite) {
    for (;;) {
        if (m_seiten < 1 || seite < 1) return nullptr;
        // Requests past the known count are clamped to the last sheet.
        seite = std::min(seite, m_seiten);
        const auto gefunden = std::find_if(m_behalten.begin(), m_behalten.end(),
                                           [&](const auto& b) { return b.first == seite; });
        if (gefunden != m_behalten.end()) {
            // A kept sheet moves to the front, so the one dropped is always the least recently
            // used.
            m_behalten.splice(m_behalten.begin(), m_behalten, gefunden);
            return &m_behalten.front().second;
        }
        // Sheets are laid out in order up to the first whose start is not
        // known yet.
        const int naechste = std::min(seite, int(m_anfaenge.size()));
        Vorschaublatt blatt;
        if (!Auslegen(naechste, blatt)) {
            // The cards ran out before the sheet: the run ends one earlier.
            m_seiten = naechste - 1;
            m_endeBekannt = true;
            continue;
        }
        m_behalten.emplace_front(naechste, std::move(blatt));
        // Sheets laid out on the way to the requested one count toward kBlaetterBehalten as well.
        if (m_behalten.size() > kBlaetterBehalten) m_behalten.pop_back();
        if (naechste == seite) return &m_behalten.front().second;
    }
}
