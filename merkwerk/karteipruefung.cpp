#include "karteipruefung.h"

#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"
#include "programm.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

namespace {

// Every way to the same file gives the same name.
QString Schluessel(const QString& pfad) {
    const QFileInfo info(pfad);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? info.absoluteFilePath() : echt;
}

// When the card is not painted (the window is minimised), the check begins
// after this many milliseconds.
constexpr int Spaetestens = 500;

} // namespace

const QString Karteipruefung::Meldungstext =
    KeineKarteiText + QStringLiteral("\r\nBitte beenden Sie das Programm und reparieren Sie die "
                                     "Kartei mit dem Programm dbkompakt.");

Karteipruefung::Karteipruefung(Programm& p, QWidget& fenster, QWidget& karte)
    : QObject(&fenster), m_p(p), m_fenster(fenster), m_karte(karte) {
    connect(&m_pruefung, &Hintergrundpruefung::Ergebnis, this, &Karteipruefung::Befund);
    m_beginnen.setSingleShot(true);
    m_karte.installEventFilter(this);
    connect(&m_beginnen, &QTimer::timeout, this, [this] {
        if (m_p.kartei.db) m_pruefung.Starten(m_p.kartei.db->Pfad());
    });
    m_spaeter.setSingleShot(true);
    m_spaeter.setInterval(250);
    connect(&m_spaeter, &QTimer::timeout, this, &Karteipruefung::MeldenWennMoeglich);
}

void Karteipruefung::Starten() {
    Anhalten();
    if (m_p.kartei.db && !m_gemeldet.contains(Schluessel(m_p.kartei.db->Pfad())))
        m_beginnen.start(Spaetestens);
}

bool Karteipruefung::eventFilter(QObject* o, QEvent* e) {
    // The card paints with the rest of the window; the check begins once
    // the window is done.
    if (o == &m_karte && e->type() == QEvent::Paint && m_beginnen.isActive() &&
        m_beginnen.interval() > 0)
        m_beginnen.start(0);
    return QObject::eventFilter(o, e);
}

void Karteipruefung::Anhalten() {
    m_beginnen.stop();
    m_pruefung.Anhalten();
    m_wartet.clear();
    m_spaeter.stop();
}

void Karteipruefung::Befund(const QString& pfad, const Pruefbefund& befund) {
    if (befund.art != Pruefbefund::Art::Beschaedigt) return;
    const QString schluessel = Schluessel(pfad);
    if (m_gemeldet.contains(schluessel)) return;
    m_wartet = schluessel;
    MeldenWennMoeglich();
}

void Karteipruefung::MeldenWennMoeglich() {
    if (m_wartet.isEmpty()) return;
    // Not into the middle of what the user does: a command that lets events
    // run, a menu, a box or panel of the program, or another program's
    // window in front.
    if (m_p.starten || m_p.befehl.beschaeftigt || !m_fenster.isActiveWindow() ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_spaeter.start();
        return;
    }
    m_gemeldet.insert(m_wartet);
    m_wartet.clear();
    dienste().dialoge->Meldung(Meldungstext, Symbol::Stopp);
}
