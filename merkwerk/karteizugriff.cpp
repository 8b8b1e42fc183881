/*
 * Gives the tree its access to the card table: lookups and deletions by Laufnummer go through a
 * cursor of its own, opened on first use and again whenever the card file's database object
 * changes, while new cards are added through the card cursor itself.
 */
#include "karteizugriff.h"

#include "gemeinsam/dateien.h"
#include "kartei.h"

KarteiZugriff::KarteiZugriff(KarteiZustand& kartei, std::function<bool()> begriffVerborgen)
    : m_kartei(kartei), m_verborgen(std::move(begriffVerborgen)) {}

KarteiZugriff::~KarteiZugriff() = default;

void KarteiZugriff::Schliessen() {
    m_suche.reset();
    m_db = nullptr;
}

Tabelle& KarteiZugriff::Suche() {
    // A closed or replaced card file would leave the old cursor stale, so the database pointer is
    // compared on every use.
    if (!m_suche || m_db != m_kartei.db.get()) {
        m_suche.reset();
        m_db = m_kartei.db.get();
        if (!m_db)
            throw Fehler{Laufzeitfehler::KeinObjekt, QStringLiteral("Keine Kartei geöffnet")};
        m_suche = m_db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        m_suche->IndexSetzen(QStringLiteral("Laufnummer"));
    }
    return *m_suche;
}

std::optional<QString> KarteiZugriff::Begriff(qint32 laufnummer) {
    Tabelle& t = Suche();
    t.Seek(laufnummer);
    if (t.NoMatch()) return std::nullopt;
    return t.Wert(QStringLiteral("Begriff")).toString();
}

bool KarteiZugriff::PlatzPruefen() {
    return ::PlatzPruefen(m_kartei.ordner, 32000, true);
}

qint32 KarteiZugriff::KarteAnlegen(const QString& begriff) {
    Tabelle& t = *m_kartei.karten;
    t.AddNew();
    t.SetzeWert(QStringLiteral("Begriff"), begriff);
    t.Update();
    t.MoveLast();
    return t.Wert(QStringLiteral("Laufnummer")).toInt();
}

void KarteiZugriff::KarteLoeschen(qint32 laufnummer) {
    Tabelle& t = Suche();
    t.Seek(laufnummer);
    if (!t.NoMatch()) t.Delete();
}
