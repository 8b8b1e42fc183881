/*
 * Wires the export and reorganisation commands to the window. An export command shows the
 * selection panel through the gate, and the panel's weiter opens the file chooser in the mode
 * named by kRtfModus or kKarteiModus. That mode's ok then runs the chosen export through the gate
 * again. The actions sit in an Exportaktionen that the caller can replace; by default it calls the
 * export and reorganisation functions.
 */
#include "befehle_export.h"

#include "auswahlpanel.h"
#include "befehle_karten.h"
#include "frmmessages.h"
#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/dienste.h"
#include "hauptfenster.h"
#include "karteneditor.h"
#include "merkwerk/export/karteiexport.h"
#include "merkwerk/export/reorganisation.h"
#include "merkwerk/export/rtfexport.h"
#include "plattform/dialoge.h"
#include "programm.h"

namespace {

using K = Befehlsklasse;
using Ziel = Auswahlpanel::Ziel;

// Mode keys: ModiAnlegen registers under them and panel->weiter opens them, so both sides must use
// the same values.
const QString kRtfModus = QStringLiteral("rtf");
const QString kKarteiModus = QStringLiteral("mdb");

} // namespace

Exportaktionen Exportkerne() {
    Exportaktionen a;
    a.rtf = [](Programm& p, Baumkontext& k, const QString& dokument) {
        RtfExportieren(p, k, dokument);
    };
    a.kartei = [](Programm& p, Baumkontext& k, const QString& ziel) {
        KarteiExportieren(p, k, ziel);
    };
    a.reorganisieren = [](Programm& p, Baumkontext& k) { Reorganisieren(p, k); };
    return a;
}

Exportbefehle::Exportbefehle(Hauptfenster& f, Exportaktionen a)
    : QObject(&f.fenster()), aktionen(std::move(a)), m_f(f) {
    setObjectName(QStringLiteral("exportbefehle"));
    panel = new Auswahlpanel(f);
    f.meldungen().PanelEinsetzen(frmMessages::PanelBereich, panel,
                                 [p = panel] { p->Vorbereiten(); });
    // The modes this opens are registered just below, before any command can show the panel.
    panel->weiter = [this](Ziel ziel) {
        Dateiauswahlpanel(m_f).DateiauswahlZeigen(ziel == Ziel::Rtf ? kRtfModus : kKarteiModus);
    };
    ModiAnlegen();

    // The panel takes over; the command ends as soon as it shows.
    auto exportbefehl = [this](const char* name, const char* text, Ziel ziel) {
        m_f.Anlegen(QString::fromLatin1(name), QString::fromUtf8(text), {}, [this, ziel] {
            m_f.Ausfuehren(K::Normal, [this, ziel] { panel->Anzeigen(ziel); });
        });
    };
    exportbefehl("mnuExportRTF", "&RTF-Datei (Textverarbeitung)...", Ziel::Rtf);
    exportbefehl("mnuExportMerkwerk", "Andere &Merkwerk...", Ziel::Kartei);
    m_f.Anlegen(QStringLiteral("mnuReorganisation"), QStringLiteral("&Reorganisation..."), {},
                [this] { Reorganisation(); });
}

void Exportbefehle::ModiAnlegen() {
    Dateiauswahl& d = Dateiauswahlpanel(m_f);
    KarteiZustand& k = m_f.programm().kartei;

    Dateiauswahlmodus rtf;
    rtf.titel = QStringLiteral("Export als RTF-Datei");
    rtf.ersterFilter = QStringLiteral("RTF-Dateien (*.rtf)");
    rtf.name = [] { return QStringLiteral("export.rtf"); };
    // The folder is read when the chooser opens, so it follows the card file that is current then.
    rtf.startordner = [&k] { return k.ordner; };
    rtf.hilfe = AuswahlHilfeseite(Ziel::Rtf);
    rtf.ok = [this](const Dateiwahl& w) { RtfGewaehlt(w.pfad); };
    d.ModusSetzen(kRtfModus, rtf);

    Dateiauswahlmodus kartei;
    kartei.titel = QStringLiteral("Export in bestehende Merkwerk-Datenbank");
    kartei.ersterFilter = QStringLiteral("Datenbank-Dateien (*.mdb)");
    kartei.startordner = [&k] { return k.ordner; };
    kartei.hilfe = AuswahlHilfeseite(Ziel::Kartei);
    kartei.ok = [this](const Dateiwahl& w) { KarteiGewaehlt(w.pfad); };
    d.ModusSetzen(kKarteiModus, kartei);
}

void Exportbefehle::RtfGewaehlt(const QString& pfad) {
    m_f.Ausfuehren(K::Normal, [this, &pfad] {
        // Only the RTF target asks before overwriting; a declined question ends the command
        // without an export.
        if (UeberschreibenFragen(pfad)) aktionen.rtf(m_f.programm(), m_f.baum(), pfad);
    });
}

void Exportbefehle::KarteiGewaehlt(const QString& pfad) {
    // The chosen card file is handed over as it is, with no overwrite question.
    m_f.Ausfuehren(K::Normal, [this, &pfad] { aktionen.kartei(m_f.programm(), m_f.baum(), pfad); });
}

void Exportbefehle::Reorganisation() {
    // Class 4: allowed also with an empty tree, whose cards it gives entries.
    m_f.Ausfuehren(K::Reorganisation, [this] {
        // "No" is the default: nothing of this can be undone.
        if (!dienste().dialoge->Frage(
                QStringLiteral("Soll die Reorganisation unwiderruflich gestartet werden?"),
                Symbol::Frage, 1))
            return;
        aktionen.reorganisieren(m_f.programm(), m_f.baum());
        // The card under the selection may now be a replacement card with
        // the same number: read it again whatever the editor remembers.
        m_f.editor().NeuLadenErzwingen();
        m_f.editor().KarteAnzeigen();
    });
}

// The main window takes ownership through the QObject parent.
Exportbefehle* ExportbefehleAnlegen(Hauptfenster& f, Exportaktionen a) {
    return new Exportbefehle(f, std::move(a));
}
