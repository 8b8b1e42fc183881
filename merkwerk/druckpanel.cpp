/*
 * Holds the message window's print panel and the card data it prints from. DruckbereichBerechnen
 * turns the current tree entry and the chosen option into a first and last entry.
 * KarteiDruckquelle serves a report the fields of cards through its own cursor on the table
 * "Merkwerk", indexed by Laufnummer. Rueckmeldung hides and restores the panel's controls around a
 * run and limits how often progress is painted. Druckpanel builds the controls, loads a report
 * when one is picked, and on Drucken or Vorschau builds a Druckauftrag for KartenDrucken or for a
 * preview window. p.befehl.beschaeftigt keeps these commands from overlapping, and m_laeuft keeps
 * the report fixed while one runs.
 */
#include "druckpanel.h"

#include "drucken/vorschaufenster.h"
#include "feldumwandlung.h"
#include "frmmessages.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/tooltipp.h"
#include "gemeinsam/twips.h"
#include "grafikordner.h"
#include "hauptfenster.h"
#include "merkwerk/baum/baumliste.h"
#include "plattform/datenbank.h"
#include "plattform/dialoge.h"
#include "plattform/druckerdialog.h"
#include "plattform/uhr.h"
#include "programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

// --- card range ---

Druckbereich DruckbereichBerechnen(const BaumZustand& baum, int e, Druckauswahl auswahl) {
    // Entries count from 1 to anzahl, and an empty tree gives the default range. e is clamped, so
    // with n = 10, e = 0 becomes 1 and e = 14 becomes 10.
    const int n = baum.anzahl;
    if (n < 1) return {};
    e = std::clamp(e, 1, n);
    switch (auswahl) {
    case Druckauswahl::Alle:
        return {1, n};
    // Walks back from e to the nearest level-1 entry, or entry 1 if there is none, then forward to
    // the next entry at that level. Example: with levels 1,2,3,2,1 and e = 3, erster is 1, entry 5
    // has level 1, and the range is 1 to 4.
    case Druckauswahl::GesamterAst: {
        int erster = e;
        if (baum[e].Ebene > 1) {
            erster = 1;
            for (int i = e - 1; i >= 1; --i) {
                if (baum[i].Ebene == 1) {
                    erster = i;
                    break;
                }
            }
        }
        for (int i = e + 1; i <= n; ++i) {
            if (baum[i].Ebene == baum[erster].Ebene) return {erster, i - 1};
        }
        return {erster, n};
    }
    // Covers e and the deeper entries after it, stopping at the first entry at e's level or above.
    // Example: with levels 1,2,3,3,2 and e = 2, entry 5 has level 2, which gives 2 to 4.
    case Druckauswahl::AktuellerAst:
        for (int i = e + 1; i <= n; ++i) {
            if (baum[i].Ebene <= baum[e].Ebene) return {e, i - 1};
        }
        return {e, n};
    }
    // Reached only with a value outside the three enumerators.
    return {};
}

// --- card data ---

KarteiDruckquelle::KarteiDruckquelle(KarteiZustand& kartei, Baumkontext& baum)
    : m_kartei(kartei), m_baum(baum) {}

KarteiDruckquelle::~KarteiDruckquelle() = default;

Tabelle& KarteiDruckquelle::Cursor() {
    // The cursor is opened on first use and kept for the source's lifetime. It is separate from
    // m_kartei.karten, which KarteMerken reads as the program's own card cursor.
    if (!m_cursor) {
        if (!m_kartei.db)
            throw Fehler{Laufzeitfehler::KeinObjekt, QStringLiteral("Keine Kartei geöffnet")};
        m_cursor = m_kartei.db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        m_cursor->IndexSetzen(QStringLiteral("Laufnummer"));
        // A report reads the definition and its formatting of every card.
        m_cursor->GanzeZeilenLesen();
    }
    return *m_cursor;
}

bool KarteiDruckquelle::Suchen(qint32 laufnummer) {
    Tabelle& t = Cursor();
    t.Seek(laufnummer);
    // NoMatch after Seek tells whether a card with that Laufnummer exists.
    return !t.NoMatch();
}

bool KarteiDruckquelle::HatKarte() {
    const Tabelle& t = Cursor();
    return !t.Eof() && !t.Bof();
}

bool KarteiDruckquelle::KarteSuchen(int eintrag) {
    // Entry numbers outside 1..anzahl find nothing and leave the cursor alone.
    if (eintrag < 1 || eintrag > m_baum.baum.anzahl) return false;
    return Suchen(m_baum.baum[eintrag].Laufnummer);
}

std::optional<QString> KarteiDruckquelle::Feld(const QString& name) {
    Tabelle& t = Cursor();
    // An unknown name fails also when there is no card.
    const int position = t.FeldPosition(name);
    if (!HatKarte()) return std::nullopt;
    const QVariant wert = t.Wert(position);
    if (wert.isNull()) return std::nullopt;
    // A null field gives no value rather than an empty string. Booleans print as "Ja" or "Nein",
    // and every other type goes through WertAlsText.
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    return WertAlsText(wert);
}

QByteArray KarteiDruckquelle::Formatkette(const QString& name) {
    Tabelle& t = Cursor();
    const int position = t.FeldPosition(name);
    if (!HatKarte()) return {};
    // The field's raw bytes, or empty when the cursor stands on no card.
    return t.Bytes(position);
}

bool KarteiDruckquelle::Markiert() {
    Tabelle& t = Cursor();
    if (!HatKarte()) return false;
    const QVariant wert = t.Wert(QStringLiteral("Markiert"));
    // A null Markiert counts as not marked.
    return !wert.isNull() && wert.toBool();
}

QStringList KarteiDruckquelle::Feldnamen() {
    const Tabelle& t = Cursor();
    QStringList namen;
    for (int i = 0; i < t.FeldAnzahl(); ++i)
        namen << t.FeldInfo(i).name;
    return namen;
}

QString KarteiDruckquelle::BaumZeile(int eintrag) {
    if (eintrag < 1 || eintrag > m_baum.baum.anzahl) return {};
    // The text is built first; the cursor then moves to that entry's card, so the Feld and
    // Markiert calls that follow read it.
    const QString zeile = ::BaumZeile(m_baum, eintrag);
    KarteSuchen(eintrag);
    return zeile;
}

QString KarteiDruckquelle::BaumPfad(int eintrag) {
    if (eintrag < 1 || eintrag > m_baum.baum.anzahl) return {};
    const QString pfad = ::BaumPfad(m_baum, eintrag);
    KarteSuchen(eintrag);
    return pfad;
}

QString KarteiDruckquelle::Grafikordner() {
    return ::Grafikordner(m_kartei.ordner);
}

// Remembers the card the program shows: the program's card cursor if it stands on a row, else the
// current tree entry's card, else 0. It also moves the print cursor there, and
// KarteWiederherstellen seeks the same number again.
void KarteiDruckquelle::KarteMerken() {
    m_gemerkt = 0;
    const Tabelle* karten = m_kartei.karten.get();
    if (karten && !karten->Eof() && !karten->Bof()) {
        m_gemerkt = karten->Wert(QStringLiteral("Laufnummer")).toInt();
    } else if (const int e = AktuellerEintrag(m_baum); e >= 1) {
        m_gemerkt = m_baum.baum[e].Laufnummer;
    }
    Suchen(m_gemerkt);
}

void KarteiDruckquelle::KarteWiederherstellen() {
    Suchen(m_gemerkt);
}

// --- the panel during a run ---

class Druckpanel::Rueckmeldung : public Druckrueckmeldung {
  public:
    Rueckmeldung(Druckpanel& p, Hauptfenster& f) : m_p(p), m_f(f) {}

    void DruckBegonnen(const QString& fortschritt) override {
        m_f.Liste().setEnabled(false);
        // The choices belong to the run until it ends.
        m_p.frmDruckenReport->setEnabled(false);
        m_p.frmDruckenSeiten->setEnabled(false);
        // Abbrechen's left edge is saved, and the button moves into the place of the hidden
        // Drucken button; DruckBeendet moves it back.
        m_abbrechenLinks = m_p.cmdDrucken[Abbrechen]->x();
        m_p.cmdDrucken[Drucken]->hide();
        m_p.cmdVorschau->hide();
        m_p.cmdDrucker->setEnabled(false);
        m_p.cmdDrucken[Abbrechen]->move(m_p.cmdDrucken[Drucken]->x(),
                                        m_p.cmdDrucken[Abbrechen]->y());
        m_p.lblDrucken->show();
        FortschrittZeigen(fortschritt);
    }

    void FortschrittZeigen(const QString& fortschritt) override {
        // Painting the progress costs more than printing a sheet, and nobody
        // reads more than a few numbers a second: it shows at most every
        // 100 ms (the first always).
        const qint64 jetzt = dienste().uhr->Millisekunden();
        // m_gezeigt starts at -1, so the first call always paints. Example: calls at 0, 50 and 130
        // ms paint at 0 and at 130.
        if (m_gezeigt >= 0 && jetzt - m_gezeigt < 100) return;
        m_gezeigt = jetzt;
        m_p.lblDrucken->setText(fortschritt);
        m_p.lblDrucken->repaint();
        m_f.MeldungSetzen(fortschritt +
                          QStringLiteral(" (Abbruch durch Mausklick auf diese Region)"));
    }

    // The run polls the program-wide flag, which the Abbrechen button sets through
    // DruckenAusloesen during a run.
    bool AbbruchAngefordert() override { return m_f.programm().abbruch.gesetzt; }
    void AbbruchZuruecksetzen() override { m_f.programm().abbruch.Loeschen(); }

    void SeiteFertig() override {
        // The message window hid itself when the user went to the main
        // window; it comes back with the next sheet.
        if (QApplication::activeWindow() != &m_f.fenster() || m_f.meldungen().isVisible()) return;
        m_f.meldungen().show();
        m_f.meldungen().raise();
    }

    void DruckBeendet() override {
        // Undoes every change DruckBegonnen made, including Abbrechen's position. It also hides
        // the message window and gives the focus back to the tree list.
        m_f.meldungen().hide();
        m_f.fenster().repaint();
        m_f.Liste().setEnabled(true);
        m_f.fenster().activateWindow();
        m_f.Liste().setFocus();
        m_p.lblDrucken->hide();
        m_p.lblDrucken->clear();
        m_p.cmdDrucken[Drucken]->show();
        m_p.cmdVorschau->show();
        m_p.cmdDrucker->setEnabled(true);
        m_p.cmdDrucken[Abbrechen]->move(m_abbrechenLinks, m_p.cmdDrucken[Abbrechen]->y());
        m_p.frmDruckenReport->setEnabled(true);
        m_p.frmDruckenSeiten->setEnabled(true);
        m_f.MeldungSetzen(QString());
    }

  private:
    Druckpanel& m_p;
    Hauptfenster& m_f;
    int m_abbrechenLinks = 0;
    qint64 m_gezeigt = -1; // when the progress was painted last, in ms
};

// --- the panel ---

namespace {

// Creates a child widget of type W under eltern, named so it can be found by objectName; the tip
// is set only when it is not empty.
template <class W> W* Control(QWidget* eltern, const char* name, const QString& tipp = {}) {
    auto* w = new W(eltern);
    w->setObjectName(QString::fromLatin1(name));
    if (!tipp.isEmpty()) TippSetzen(*w, tipp);
    return w;
}

} // namespace

Druckpanel::Druckpanel(Hauptfenster& f) : m_f(f) {
    setObjectName(QStringLiteral("pic2"));
    TwipsSetzen(this, 0, 0, 4545, 2445);

    frmDruckenReport = Control<QGroupBox>(this, "frmDruckenReport");
    frmDruckenReport->setTitle(QStringLiteral("Gewünschter Ausdruck"));
    TwipsSetzen(frmDruckenReport, 120, 60, 4305, 660);
    lbl0 = Control<QLabel>(frmDruckenReport, "lbl0");
    lbl0->setText(QStringLiteral("Druck"));
    TwipsSetzen(lbl0, 120, 285, 600, 240);
    cboDruckenReporte =
        Control<QComboBox>(frmDruckenReport, "cboDruckenReporte",
                           QStringLiteral("Wahl des Ausdruckes (Vorderseite, Rückseite)"));
    TwipsSetzen(cboDruckenReporte, 780, 240, 3405, 315);
    // activated fires only on a user's choice, not on setCurrentIndex, so DruckenAnzeigen calls
    // ReportWaehlen itself.
    connect(cboDruckenReporte, &QComboBox::activated, this, [this](int i) { ReportWaehlen(i); });

    frmDruckenSeiten = Control<QGroupBox>(this, "frmDruckenSeiten");
    frmDruckenSeiten->setTitle(QStringLiteral("Karten zum Drucken"));
    TwipsSetzen(frmDruckenSeiten, 120, 780, 4305, 780);
    struct Option {
        const char* name;
        const char* text;
        const char* tipp;
        int links;
        int breite;
    };
    // Button i must stay at index int(Druckauswahl), because Auswahl and OptionenZuruecksetzen
    // index optDrucken by the enum's value.
    const Option optionen[3] = {
        {"optDrucken0", "Alle", "Sämtliche Karten werden gedruckt", 120, 780},
        {"optDrucken1", "Gesamter Ast", "Gesamter Baum der aktuellen Karte", 900, 1620},
        {"optDrucken2", "Aktueller Ast", "Aktuelle Karte und Unterkarten", 2580, 1665},
    };
    for (int i = 0; i < 3; ++i) {
        const Option& o = optionen[i];
        optDrucken[i] = Control<QRadioButton>(frmDruckenSeiten, o.name, QString::fromUtf8(o.tipp));
        optDrucken[i]->setText(QString::fromUtf8(o.text));
        TwipsSetzen(optDrucken[i], o.links, 240, o.breite, 255);
    }
    chkMarkierte = Control<QCheckBox>(
        frmDruckenSeiten, "chkMarkierte",
        QStringLiteral("Ausdruck nur der markierten Datensätze (Feld 'Markiert')"));
    chkMarkierte->setText(QStringLiteral("Markierte"));
    TwipsSetzen(chkMarkierte, 120, 480, 1500, 255);
    chkLeere = Control<QCheckBox>(
        frmDruckenSeiten, "chkLeere",
        QStringLiteral("Karten drucken, auch wenn keine Definition vorhanden ist"));
    chkLeere->setText(QStringLiteral("Leere"));
    TwipsSetzen(chkLeere, 1620, 480, 1500, 255);

    cmdDrucken[Abbrechen] =
        Control<QPushButton>(this, "cmdDrucken0", QStringLiteral("Druckvorgang stornieren"));
    cmdDrucken[Abbrechen]->setText(QStringLiteral("Abbrechen"));
    TwipsSetzen(cmdDrucken[Abbrechen], 3210, 1620, 1215, 345);
    cmdDrucken[Drucken] =
        Control<QPushButton>(this, "cmdDrucken1", QStringLiteral("Druckvorgang auslösen"));
    cmdDrucken[Drucken]->setText(QStringLiteral("Drucken"));
    TwipsSetzen(cmdDrucken[Drucken], 120, 1620, 1215, 345);
    // Both buttons go to DruckenAusloesen, which tells them apart by knopf.
    for (int i : {Abbrechen, Drucken}) {
        connect(cmdDrucken[i], &QPushButton::clicked, this, [this, i] { DruckenAusloesen(i); });
    }
    // The label sits where Vorschau does and stays hidden until a run; DruckBegonnen hides
    // Vorschau and shows the label in its place.
    lblDrucken = Control<QLabel>(this, "lblDrucken");
    lblDrucken->setWordWrap(true);
    TwipsSetzen(lblDrucken, 1440, 1650, 2985, 285);
    lblDrucken->hide();

    cmdVorschau =
        Control<QPushButton>(this, "cmdVorschau", QStringLiteral("Ausdruck am Bildschirm ansehen"));
    cmdVorschau->setText(QStringLiteral("Vorschau"));
    TwipsSetzen(cmdVorschau, 1440, 1620, 1215, 345);
    connect(cmdVorschau, &QPushButton::clicked, this, [this] { VorschauZeigen(); });
    lblDrucker = Control<QLabel>(this, "lblDrucker");
    TwipsSetzen(lblDrucker, 120, 2070, 3015, 285);
    cmdDrucker =
        Control<QPushButton>(this, "cmdDrucker", QStringLiteral("Drucker oder PDF-Datei wählen"));
    cmdDrucker->setText(QStringLiteral("Drucker..."));
    TwipsSetzen(cmdDrucker, 3210, 2040, 1215, 345);
    connect(cmdDrucker, &QPushButton::clicked, this, [this] { DruckerWaehlen(); });
}

void Druckpanel::OptionenZuruecksetzen() {
    // The defaults are the current branch, with cards lacking a definition, and not only marked
    // cards.
    optDrucken[int(Druckauswahl::AktuellerAst)]->setChecked(true);
    chkLeere->setChecked(true);
    chkMarkierte->setChecked(false);
}

Druckauswahl Druckpanel::Auswahl() const {
    if (optDrucken[int(Druckauswahl::Alle)]->isChecked()) return Druckauswahl::Alle;
    if (optDrucken[int(Druckauswahl::GesamterAst)]->isChecked()) return Druckauswahl::GesamterAst;
    // Also the answer when none of the three buttons is checked.
    return Druckauswahl::AktuellerAst;
}

void Druckpanel::Vorbereiten() {
    window()->setWindowTitle(QStringLiteral("Merkwerk: ") + QStringLiteral("Drucken"));
    OptionenZuruecksetzen();
    cmdDrucken[Drucken]->show();
    ZielZeigen();
    show();
    cmdDrucken[Abbrechen]->setFocus();
}

void Druckpanel::DruckenAnzeigen() {
    cboDruckenReporte->clear();
    for (const Reporteintrag& r : reports.reports)
        cboDruckenReporte->addItem(r.name);
    // With no report the combo stays empty and the panel is not shown.
    if (reports.anzahl() == 0) return;
    m_f.meldungen().PanelZeigen(frmMessages::PanelDrucken);
    cboDruckenReporte->setCurrentIndex(0);
    ReportWaehlen(0);
    m_f.meldungen().activateWindow();
}

void Druckpanel::ReportWaehlen(int index) {
    // Indexes out of range, -1 included, are ignored.
    if (index < 0 || index >= reports.anzahl()) return;
    // The running print reads the report it started with.
    if (m_laeuft) return;
    const Reporteintrag& r = reports.reports[size_t(index)];
    // The whole report text is parsed, and only its definition is kept, named after the list
    // entry; m_gewaehlt then lets Bereit pass.
    m_report = ReportLesen(r.text).definition;
    m_report.name = r.name;
    m_gewaehlt = true;
    OptionenZuruecksetzen();
}

void Druckpanel::DruckenAusloesen(int knopf) {
    Programm& p = m_f.programm();
    if (p.befehl.beschaeftigt) {
        // During a run the button only asks the run to stop between sheets.
        if (knopf == Abbrechen) p.abbruch.gesetzt = true;
        return;
    }
    p.befehl.beschaeftigt = true;
    const Befehlsrahmen rahmen;
    if (knopf == Abbrechen) {
        m_f.meldungen().hide();
        m_f.fenster().show();
        m_f.fenster().activateWindow();
    } else {
        Drucklauf();
    }
    // Queued events are handled while beschaeftigt is still set, so a click made during the
    // command only sets the abort flag or is ignored instead of starting a second command.
    QCoreApplication::processEvents();
    p.befehl.beschaeftigt = false;
}

bool Druckpanel::Bereit() {
    const KarteiZustand& kartei = m_f.programm().kartei;
    // Printing needs a chosen report, a non-empty tree and an open card file.
    return m_gewaehlt && !m_f.baum().baum.leer() && kartei.offen();
}

Druckauftrag Druckpanel::Auftrag() const {
    Baumkontext& k = m_f.baum();
    const Druckbereich bereich = DruckbereichBerechnen(k.baum, AktuellerEintrag(k), Auswahl());
    Druckauftrag auftrag;
    auftrag.erster = bereich.erster;
    auftrag.letzter = bereich.letzter;
    auftrag.nurMarkierte = chkMarkierte->isChecked();
    auftrag.auchLeere = chkLeere->isChecked();
    // The page total comes from the range and from the cells that ZellenBerechnen derives from the
    // report's page layout.
    auftrag.seitenGesamt =
        SeitenGesamt(bereich.erster, bereich.letzter, ZellenBerechnen(m_report.seite));
    return auftrag;
}

void Druckpanel::Drucklauf() {
    if (!Bereit()) {
        // When Bereit fails nothing prints, and the message window just closes.
        m_f.meldungen().hide();
        return;
    }
    KarteiZustand& kartei = m_f.programm().kartei;
    KarteiDruckquelle quelle(kartei, m_f.baum());
    // The source, the printer, the feedback and the Druck object live only for this run; the
    // feedback acts on this panel's controls.
    Systemdrucker drucker(kartei.programmordner, m_report.name, druckziel, druckerwahl);
    Rueckmeldung rueckmeldung(*this, m_f);
    Druck d(m_report, drucker, quelle, Druckprogramm::Merkwerk, &rueckmeldung);

    m_laeuft = true;
    KartenDrucken(d, Auftrag());
    m_laeuft = false;

    // Without a printer the sheets went into a file: the user must learn
    // where. A file the user chose is where the user put it.
    if (drucker.AufPdf() && !drucker.PdfPfad().isEmpty() &&
        drucker.PdfPfad() != druckerwahl.pdfDatei) {
        dienste().dialoge->Meldung(
            QStringLiteral("Kein Drucker eingerichtet. Der Ausdruck wurde als PDF-Datei "
                           "gespeichert:\r\n") +
            drucker.PdfPfad());
    }
}

void Druckpanel::VorschauZeigen() {
    Programm& p = m_f.programm();
    // Ignored, without a message, while another command runs or when Bereit fails.
    if (p.befehl.beschaeftigt || !Bereit()) return;
    p.befehl.beschaeftigt = true;
    KarteiZustand& kartei = p.kartei;
    KarteiDruckquelle quelle(kartei, m_f.baum());
    // Lines break as on the printer the run would go to.
    Systemdrucker messung(kartei.programmordner, m_report.name, druckziel, druckerwahl);
    m_laeuft = true;
    {
        // Sheets are laid out as the user turns to them, all in one command.
        const Befehlsrahmen rahmen;
        // The preview computes its own Auftrag now, from the options and current card at the
        // moment it opens.
        Vorschau vorschau(m_report, messung, quelle, Druckprogramm::Merkwerk, Auftrag());
        frmVorschau fenster(vorschau, messung.Masse(),
                            QStringLiteral("Merkwerk: Vorschau - ") + m_report.name, Druckziel(),
                            &m_f.meldungen());
        // exec is modal. The preview, its window and the Befehlsrahmen end when it closes, before
        // m_laeuft and beschaeftigt are cleared.
        fenster.exec();
    }
    m_laeuft = false;
    p.befehl.beschaeftigt = false;
    m_f.meldungen().activateWindow();
}

void Druckpanel::DruckerWaehlen() {
    Programm& p = m_f.programm();
    if (p.befehl.beschaeftigt) return;
    p.befehl.beschaeftigt = true;
    // The suggested PDF file lies in the program folder, with a name derived from the report name.
    const QString vorschlag =
        QDir(p.kartei.programmordner).filePath(Systemdrucker::PdfDateiname(m_report.name));
    // A cancelled dialog returns no value and keeps the earlier choice; the label is refreshed
    // either way.
    if (const auto wahl = ::DruckerWaehlen(&m_f.meldungen(), druckerwahl, vorschlag))
        druckerwahl = *wahl;
    ZielZeigen();
    p.befehl.beschaeftigt = false;
    m_f.meldungen().activateWindow();
}

QString Druckpanel::Druckziel() const {
    return Systemdrucker::ZielBeschreibung(druckziel, druckerwahl);
}

void Druckpanel::ZielZeigen() {
    // A long path keeps its start and its file name; the tip has it all.
    const QString text = QStringLiteral("Drucker: ") + Druckziel();
    // The text is cut to fit the label's current width.
    lblDrucker->setText(
        lblDrucker->fontMetrics().elidedText(text, Qt::ElideMiddle, lblDrucker->width()));
    lblDrucker->setToolTip(text);
}
