/*
 * Records each call of the Drucker interface as an Eintrag that holds a snapshot of the font,
 * style, colour and position current at the call. Every recording goes through Aufnehmen, which
 * numbers the sheet, runs the stoerung hook and only then opens a document and a sheet on the
 * first drawing. Text and Linie move the position; Rechteck and Bild do not. Zeichnungen and Texte
 * filter the recorded list afterwards.
 */
#include "aufzeichnungsdrucker.h"

#include "plattform/fehler.h"

#include <cmath>

namespace {
Fehler UngueltigerWert() {
    return Fehler{DruckerFehler::UngueltigerWert, QStringLiteral("Ungültiger Eigenschaftswert")};
}
} // namespace

// Callers overwrite fields of this snapshot afterwards; for example, Bild takes its position from
// the target rectangle.
Aufzeichnungsdrucker::Eintrag Aufzeichnungsdrucker::Neu(Art art) const {
    Eintrag e;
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

void Aufzeichnungsdrucker::Aufnehmen(Eintrag e) {
    const bool zeichnung = e.art != Art::SeiteEnde && e.art != Art::DokumentEnde;
    // An end entry belongs to the sheet it closes, while a drawing after a closed sheet belongs to
    // the next one. With m_seiten 1 and no sheet open, a text gets seite 2.
    e.seite = m_seiten + (zeichnung && !m_seiteOffen ? 1 : 0);
    // The hook runs before any counter moves or anything is recorded. A throwing stoerung
    // therefore leaves neither an entry nor an opened sheet or document.
    if (stoerung) stoerung(e);
    if (zeichnung) {
        if (!m_dokumentOffen) {
            m_dokumentOffen = true;
            ++m_dokumente;
        }
        if (!m_seiteOffen) {
            m_seiteOffen = true;
            ++m_seiten;
        }
    }
    eintraege.push_back(e);
}

std::vector<Aufzeichnungsdrucker::Eintrag> Aufzeichnungsdrucker::Zeichnungen(int seite) const {
    std::vector<Eintrag> liste;
    for (const Eintrag& e : eintraege) {
        if (e.art == Art::SeiteEnde || e.art == Art::DokumentEnde) continue;
        // The match is exact on text, x and y, so a space drawn anywhere else is kept.
        if (e.art == Art::Text && e.text == QStringLiteral(" ") && e.x == 1500 && e.y == 1500)
            continue;
        if (seite == 0 || e.seite == seite) liste.push_back(e);
    }
    return liste;
}

std::vector<Aufzeichnungsdrucker::Eintrag> Aufzeichnungsdrucker::Texte(int seite) const {
    std::vector<Eintrag> liste;
    for (const Eintrag& e : Zeichnungen(seite)) {
        if (e.art == Art::Text) liste.push_back(e);
    }
    return liste;
}

void Aufzeichnungsdrucker::PositionSetzen(int x, int y) {
    m_x = x;
    m_y = y;
}

void Aufzeichnungsdrucker::Schriftname(const QString& name) {
    // The name is checked case-insensitively against the list but stored as the caller wrote it.
    if (!schriften.contains(name, Qt::CaseInsensitive)) throw UngueltigerWert();
    m_schrift = name;
}

void Aufzeichnungsdrucker::Schriftgroesse(double punkte) {
    // Written with a negation so that NaN fails too. Accepted sizes lie in (0, 2048].
    if (!(punkte > 0) || punkte > 2048) throw UngueltigerWert();
    m_groesse = punkte;
}

void Aufzeichnungsdrucker::Text(const QString& text) {
    Eintrag e = Neu(Art::Text);
    e.text = text;
    e.breite = TextBreite(text);
    Aufnehmen(e);
    // The position moves only after recording, so the entry keeps the starting x.
    m_x += e.breite;
}

int Aufzeichnungsdrucker::TextBreite(const QString& text) {
    // Five characters at 10 pt give 5*10*10 = 500, or 600 in bold. Four at 10.5 pt give 420.
    return int(std::lround(text.size() * m_groesse * (m_fett ? 12 : 10)));
}

void Aufzeichnungsdrucker::Linie(int dx, int dy) {
    Eintrag e = Neu(Art::Linie);
    e.breite = dx;
    e.hoehe = dy;
    Aufnehmen(e);
    m_x += dx;
    m_y += dy;
}

void Aufzeichnungsdrucker::Rechteck(int breite, int hoehe, bool gefuellt, const QColor& farbe) {
    Eintrag e = Neu(Art::Rechteck);
    e.breite = breite;
    e.hoehe = hoehe;
    e.gefuellt = gefuellt;
    // The fill or frame colour passed in replaces the text colour taken by Neu.
    e.farbe = farbe;
    Aufnehmen(e);
}

void Aufzeichnungsdrucker::Bild(const QImage& bild, const QRectF& quelle, const QRect& ziel) {
    Eintrag e = Neu(Art::Bild);
    e.x = ziel.x();
    e.y = ziel.y();
    e.breite = ziel.width();
    e.hoehe = ziel.height();
    e.quelle = quelle;
    e.bildgroesse = bild.size();
    Aufnehmen(e);
}

void Aufzeichnungsdrucker::SeiteBeenden() {
    if (!m_seiteOffen) return;
    Aufnehmen(Neu(Art::SeiteEnde));
    m_seiteOffen = false;
}

void Aufzeichnungsdrucker::DokumentBeenden() {
    if (!m_dokumentOffen) return;
    Aufnehmen(Neu(Art::DokumentEnde));
    // Ending the document also closes an open sheet, without recording a separate SeiteEnde.
    m_seiteOffen = false;
    m_dokumentOffen = false;
}
