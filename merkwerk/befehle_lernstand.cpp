/*
 * Implements "&Lernstand...": the chart window is made on first use and filled from the card
 * states of the range, plus a schedule forecast when a source is set. The window is saved as PNG
 * through the shared file chooser. The menu item and the window's save signal both run in the Test
 * class of the gate.
 */
#include "befehle_lernstand.h"

#include "befehle_karten.h"
#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "hauptfenster.h"
#include "lernstandfenster.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/testmodus/lernstand.h"
#include "plattform/dialoge.h"
#include "programm.h"

#include <QAction>

namespace {
// Key of the PNG mode in the shared chooser; added on the first save.
const QString kPngModus = QStringLiteral("lernstandpng");

// Label of the range. Alle Karten is also what any value outside the switch gets.
QString BereichText(Bereich b) {
    switch (b) {
    case Bereich::GesamterAst:
        return QStringLiteral("Gesamter Ast");
    case Bereich::AktuellerAst:
        return QStringLiteral("Aktueller Ast");
    case Bereich::AlleKarten:
        break;
    }
    return QStringLiteral("Alle Karten");
}
} // namespace

Lernstandbefehl::Lernstandbefehl(Hauptfenster& f, std::function<Testbereich()> bereich)
    : QObject(&f.fenster()), m_f(f), m_bereich(std::move(bereich)) {
    setObjectName(QStringLiteral("lernstandbefehl"));
    // Allowed during a test: the window only looks.
    f.Anlegen(QStringLiteral("mnuLernstand"), QStringLiteral("&Lernstand..."), {},
              [this] { m_f.Ausfuehren(Befehlsklasse::Test, [this] { Oeffnen(); }); });
}

void Lernstandbefehl::Oeffnen() {
    if (!m_fenster) {
        m_fenster = new Lernstandfenster(&m_f.fenster());
        connect(m_fenster, &Lernstandfenster::speichernGewaehlt, this,
                [this] { m_f.Ausfuehren(Befehlsklasse::Test, [this] { SpeichernWaehlen(); }); });
    }
    // Shown before Aktualisieren, which does nothing while the window is hidden.
    m_fenster->show();
    Aktualisieren();
    m_fenster->raise();
    m_fenster->activateWindow();
}

void Lernstandbefehl::Aktualisieren() {
    // Returns while the window is missing or hidden or no card file is open; the window then keeps
    // its last data.
    if (!m_fenster || !m_fenster->isVisible()) return;
    Programm& p = m_f.programm();
    if (!p.kartei.offen()) return;
    const QDate heute = QDate::currentDate();
    std::vector<Kartenstand> karten;
    const Testbereich b = m_bereich();
    Schritt(Orte::Lernstand,
            [&] { karten = KartenstaendeLesen(*p.kartei.db, m_f.baum().baum, b); });
    std::optional<Vorschau> vorschau;
    // The forecast is read only when a source was set.
    if (m_vorschau) vorschau = m_vorschau(b);
    m_fenster->Anzeigen(LernstandBerechnen(karten, heute), BereichText(m_f.baum().liste.bereich),
                        heute, vorschau);
}

void Lernstandbefehl::SpeichernWaehlen() {
    Dateiauswahl& d = Dateiauswahlpanel(m_f);
    // The mode's callbacks hold this object, so the mode is set only once and reused.
    if (!d.HatModus(kPngModus)) {
        Dateiauswahlmodus png;
        png.titel = QStringLiteral("Lernstand als PNG-Datei speichern");
        png.ersterFilter = QStringLiteral("PNG-Bilder (*.png)");
        png.name = [] { return QStringLiteral("lernstd.png"); };
        png.startordner = [this] { return m_f.programm().kartei.ordner; };
        png.ok = [this](const Dateiwahl& w) { Speichern(w); };
        png.abbrechen = [this] { m_fenster->raise(); };
        d.ModusSetzen(kPngModus, png);
    }
    d.DateiauswahlZeigen(kPngModus);
}

void Lernstandbefehl::Speichern(const Dateiwahl& w) {
    // Writes only when UeberschreibenFragen agrees; whatever the answer, the window is brought
    // back to the front.
    if (UeberschreibenFragen(w.pfad)) {
        if (m_fenster->BildSpeichern(w.pfad))
            m_f.MeldungSetzen(QStringLiteral("Lernstand gespeichert: ") + w.pfad);
        else
            dienste().dialoge->Meldung(QStringLiteral("Datei: '") + w.pfad +
                                       QStringLiteral("' kann nicht geschrieben werden!"));
    }
    m_fenster->show();
    m_fenster->raise();
    m_fenster->activateWindow();
}
