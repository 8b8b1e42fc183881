/*
 * Registers the card and card-file commands on the main window and routes each through the
 * window's gate with Ausfuehren and a command class. One Kartenbefehle object, parented to the
 * window, holds the copied card that the new, copy and insert commands share, and filters events
 * on the picture, the list viewport and the card fields. Through that filtering it keeps the
 * picture's proportions and the list pointer in step with placing mode. The file chooser panel is
 * made once and gets three modes, which the menu items later show by key. The stack moves, F7 and
 * the right mouse button on the list each refresh the pointer after they run.
 */
#include "befehle_karten.h"

#include "bildanzeige.h"
#include "frmmessages.h"
#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/tooltipp.h"
#include "grafikordner.h"
#include "hauptfenster.h"
#include "kartenbefehle.h"
#include "karteneditor.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/stapelverschieben.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/richtextfeld.h"
#include "programm.h"
#include "symbole.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {

using K = Befehlsklasse;

// The state of the card commands and what they watch in the window: the
// copied card, the list's pointer while a stack waits to be placed, and the
// picture that follows the definition field's box.
class Kartenbefehle : public QObject {
  public:
    // Parented to the window, so the object and the copied card it holds live as long as the
    // window does.
    explicit Kartenbefehle(Hauptfenster& f) : QObject(&f.fenster()), m_f(f) {}

    // Shows an up-arrow pointer over the list while a stack waits to be placed, and the default
    // pointer otherwise. It is called after every command, key or click that may start or end
    // placing.
    void ZeigerAktualisieren() {
        QWidget* flaeche = m_f.Liste().viewport();
        if (m_f.baum().liste.plaziermodus)
            flaeche->setCursor(Qt::UpArrowCursor);
        else
            flaeche->unsetCursor();
    }

    // Captured by reference in the new, copy and insert commands, so a card copied once can be
    // inserted later.
    Kartenkopie kopie;

  protected:
    // For Escape, the zero-delay timer runs the pointer update only after the key has reached its
    // target, once placing may have ended. Escape counts on any watched object, not only the card
    // fields.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &m_f.Bild() && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
            // The window lays the picture out like the definition field;
            // it keeps its proportions instead.
            if (!m_einpassen && !m_f.Bild().isHidden() && !m_f.Bild().pixmap().isNull()) {
                // If BildEinpassen moves or resizes the picture, the Resize or Move events that
                // follow come back here and are skipped while the flag is set.
                m_einpassen = true;
                BildEinpassen(m_f);
                m_einpassen = false;
            }
        } else if (e->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            // Escape in a card field may have ended the placing.
            QTimer::singleShot(0, this, [this] { ZeigerAktualisieren(); });
        } else if (o == m_f.Liste().viewport() && e->type() == QEvent::Enter) {
            // Entering the list refreshes the pointer, in case placing mode changed while the
            // mouse was elsewhere.
            ZeigerAktualisieren();
        }
        // Every watched event still reaches its target; the filter only looks.
        return false;
    }

  private:
    Hauptfenster& m_f;
    // True only while BildEinpassen runs from this filter.
    bool m_einpassen = false;
};

// Gives the Grafik column of the card behind the current entry. It returns an empty string when no
// entry is current (entry 0) or the table finds no row for it. Used as the proposed file name when
// a picture is imported.
QString GrafikDerKarte(Hauptfenster& f) {
    const int e = AktuellerEintrag(f.baum());
    if (!e) return {};
    QString name;
    Schritt(Orte::Grafik, [&] {
        Tabelle& t = *f.programm().kartei.karten;
        // Tree entries find their card row by Laufnummer; NoMatch after Seek means no row has it,
        // and the name then stays empty.
        t.Seek(f.baum().baum[e].Laufnummer);
        if (!t.NoMatch()) name = t.Wert(QStringLiteral("Grafik")).toString();
    });
    return name;
}

// The three modes are stored under the keys mdbopen, mdbnew and bmp. The menu items in
// KartenbefehleAnlegen show them by the same strings, so a key renamed here must be renamed there
// too.
void ModiAnlegen(Hauptfenster& f) {
    Dateiauswahl& d = Dateiauswahlpanel(f);
    KarteiZustand& k = f.programm().kartei;
    const QString mdb = QStringLiteral("Datenbank-Dateien (*.mdb)");

    Dateiauswahlmodus oeffnen;
    oeffnen.titel = QStringLiteral("Andere Merkwerk-Datenbank öffnen");
    oeffnen.ersterFilter = mdb;
    // Given as functions, so the folder and name are read when the chooser calls them, not when
    // the mode is set.
    oeffnen.startordner = [&k] { return k.ordner; };
    oeffnen.ok = [&f, &k](const Dateiwahl& w) {
        // Switching the card file runs in the Kartei class of the gate. Open and new differ only
        // in the last argument: false here, true in the mode below.
        f.Ausfuehren(K::Kartei, [&] { KarteiWechseln(k, w.pfad, false); });
    };
    d.ModusSetzen(QStringLiteral("mdbopen"), oeffnen);

    // Copies the open mode, so the filter and start folder stay shared and only the title and the
    // ok action change.
    Dateiauswahlmodus neu = oeffnen;
    neu.titel = QStringLiteral("Neue Merkwerk-Datenbank erstellen");
    neu.ok = [&f, &k](const Dateiwahl& w) {
        f.Ausfuehren(K::Kartei, [&] { KarteiWechseln(k, w.pfad, true); });
    };
    d.ModusSetzen(QStringLiteral("mdbnew"), neu);

    Dateiauswahlmodus bild;
    bild.titel = QStringLiteral("Importieren einer Grafik");
    bild.ersterFilter = QStringLiteral("BMP-Grafiken (*.bmp)");
    bild.name = [&f] { return GrafikDerKarte(f); };
    bild.startordner = [&k] { return Grafikordner(k.ordner); };
    bild.ok = [&f](const Dateiwahl& w) {
        // The import gets the chosen name, folder and full path, and whether the file already
        // exists.
        f.Ausfuehren(K::Normal,
                     [&] { GrafikImportieren(f, w.name, w.ordner, w.pfad, w.vorhanden); });
    };
    d.ModusSetzen(QStringLiteral("bmp"), bild);
}

// Makes a menu command whose action runs tun through the gate in the given class. tun is moved
// into the action, so each command owns its own copy.
void Kartenbefehl(Hauptfenster& f, const char* name, const char* text, QKeySequence taste, K klasse,
                  std::function<void()> tun) {
    f.Anlegen(QString::fromLatin1(name), QString::fromUtf8(text), taste,
              [&f, klasse, tun = std::move(tun)] { f.Ausfuehren(klasse, tun); });
}

void StapelbefehleAnlegen(Hauptfenster& f, Kartenbefehle* s) {
    Baumkontext& b = f.baum();
    // Each move runs in the Normal class on the tree context and then refreshes the pointer,
    // whether or not the gate let it through.
    auto verschieben = [&f, s](const char* name, const char* text, QKeySequence taste, auto tun) {
        f.Anlegen(QString::fromLatin1(name), QString::fromUtf8(text), taste, [&f, s, tun] {
            f.Ausfuehren(K::Normal, [&f, tun] { tun(f.baum()); });
            s->ZeigerAktualisieren();
        });
    };
    verschieben("mnuEbeneLinks", "Stapel Ebene nach &links", Qt::SHIFT | Qt::Key_F6,
                [](Baumkontext& k) { EbeneNachLinks(k); });
    verschieben("mnuEbeneRechts", "Stapel Ebene nach &rechts", Qt::CTRL | Qt::Key_F6,
                [](Baumkontext& k) { EbeneNachRechts(k); });
    verschieben("mnuErstePosition", "&Erste Position", Qt::SHIFT | Qt::Key_F8, ErstePosition);
    verschieben("mnuVorigePosition", "&Vorige Position", Qt::Key_F8, VorigePosition);
    verschieben("mnuNaechstePosition", "&Nächste Position", Qt::Key_F9, NaechstePosition);
    verschieben("mnuLetztePosition", "&Letzte Position", Qt::SHIFT | Qt::Key_F9, LetztePosition);

    // Placing passes the gate as tree display, so that it works while the
    // gate holds every other command back.
    f.Anlegen(QStringLiteral("mnuStapelVerschieben"), QStringLiteral("&Stapel verschieben"),
              Qt::Key_F7, [&f, &b, s] {
                  // The class is chosen at each press from the placing flag as it stands then.
                  f.Ausfuehren(b.liste.plaziermodus ? K::Baumanzeige : K::Normal,
                               [&b] { StapelTaste(b); });
                  s->ZeigerAktualisieren();
              });

    // Only the right button acts; the row is found from the pointer's y and the viewport height.
    // While placing, the click passes as tree display. Otherwise it runs as Normal only when no
    // stack is chosen (gewaehlterStapel 0), and else nothing runs. In every case the pointer is
    // refreshed afterwards.
    f.ListenmausAnmelden([&f, &b, s](QMouseEvent* m) {
        if (m->button() != Qt::RightButton) return;
        const int zeile = ZeileUnterZeiger(b, m->position().y(), f.Liste().viewport()->height());
        if (b.liste.plaziermodus)
            f.Ausfuehren(K::Baumanzeige, [&] { StapelMaustaste(b, zeile); });
        else if (b.liste.gewaehlterStapel == 0)
            f.Ausfuehren(K::Normal, [&] { StapelMaustaste(b, zeile); });
        s->ZeigerAktualisieren();
    });
}

} // namespace

// Finds the chooser already set into the message window's file panel, or makes one, wires its
// callbacks and sets it in. Every later call finds the same object, so modes added by any caller
// stay with it.
Dateiauswahl& Dateiauswahlpanel(Hauptfenster& f) {
    frmMessages& m = f.meldungen();
    if (auto* d = qobject_cast<Dateiauswahl*>(m.Panel(frmMessages::PanelDatei))) return *d;
    auto* d = new Dateiauswahl(&m);
    d->zeigen = [&m] { m.PanelZeigen(frmMessages::PanelDatei); };
    // Closing hides the message window and brings the main window back. processEvents lets the
    // repaint happen before control returns.
    d->schliessen = [&f, &m] {
        m.hide();
        f.fenster().show();
        f.fenster().activateWindow();
        f.fenster().repaint();
        QCoreApplication::processEvents();
    };
    d->ersatzordner = [&f] { return f.programm().kartei.programmordner; };
    d->hilfeZeigen = [&f](const QString& seite) { f.HilfeseiteZeigen(seite); };
    m.PanelEinsetzen(frmMessages::PanelDatei, d);
    return *d;
}

// The Kartenbefehle object made here serves every command, key hook and event filter set up below.
void KartenbefehleAnlegen(Hauptfenster& f) {
    auto* s = new Kartenbefehle(f);
    Kartenkopie& kopie = s->kopie;

    Kartenbefehl(f, "mnuNeueKarte", "&Neue Karte", Qt::CTRL | Qt::Key_N, K::NeueKarte,
                 [&f, &kopie] { KarteNeu(f, kopie, false); });
    Kartenbefehl(f, "mnuKopieren", "&Kopieren Karte", Qt::CTRL | Qt::Key_C, K::Normal,
                 [&f, &kopie] { KarteKopieren(f, kopie); });
    Kartenbefehl(f, "mnuEinfuegen", "&Einfügen Karte", Qt::CTRL | Qt::Key_V, K::Normal,
                 [&f, &kopie] { KarteEinfuegen(f, kopie); });
    Kartenbefehl(f, "mnuLoeschen", "&Löschen Karte", Qt::CTRL | Qt::Key_L, K::Normal,
                 [&f] { KarteLoeschen(f); });
    Kartenbefehl(f, "mnuGrafik", "&Grafik aus Datei einbinden", Qt::CTRL | Qt::Key_G, K::Normal,
                 [&f] { Dateiauswahlpanel(f).DateiauswahlZeigen(QStringLiteral("bmp")); });
    Kartenbefehl(f, "mnuAndereOeffnen", "Andere &öffnen...", {}, K::Kartei,
                 [&f] { Dateiauswahlpanel(f).DateiauswahlZeigen(QStringLiteral("mdbopen")); });
    Kartenbefehl(f, "mnuNeueKartei", "&Neue Kartei...", {}, K::Kartei,
                 [&f] { Dateiauswahlpanel(f).DateiauswahlZeigen(QStringLiteral("mdbnew")); });
    ModiAnlegen(f);

    QToolButton& knopf = f.Grafikknopf();
    knopf.setIcon(GrafikSymbol());
    // The icon is 4 pixels smaller than the button in each direction; a 24 by 24 button gets a 20
    // by 20 icon.
    knopf.setIconSize(knopf.size() - QSize(4, 4));
    TippSetzen(knopf, QStringLiteral("Grafik aus Datei einbinden (Ctrl+G)"));
    knopf.setFocusPolicy(Qt::NoFocus);
    knopf.show();
    QObject::connect(&knopf, &QToolButton::clicked, &f.fenster(),
                     [&f] { f.befehl(QStringLiteral("mnuGrafik"))->trigger(); });
    f.editor().bildAnzeigen = [&f] { BildAnzeigen(f); };

    StapelbefehleAnlegen(f, s);

    // Escape ends any placing, refreshes the pointer and is consumed (true). Delete triggers the
    // copy command and returns false, so the list still receives the key.
    f.ListentasteAnmelden([&f, s](QKeyEvent* k) {
        switch (k->key()) {
        case Qt::Key_Escape:
            if (f.baum().liste.plaziermodus) PlazierenAbbrechen(f.baum());
            s->ZeigerAktualisieren();
            return true;
        case Qt::Key_Delete:
            // Delete in the list copies the card, and goes on to the list.
            f.befehl(QStringLiteral("mnuKopieren"))->trigger();
            return false;
        default:
            return false;
        }
    });

    f.Bild().installEventFilter(s);
    f.Liste().viewport()->installEventFilter(s);
    // The 11 text fields, 2 rich-text fields and 2 check boxes are watched for Escape. The picture
    // is watched for fitting, and the viewport for Enter.
    for (int i = 0; i < 11; ++i)
        f.Textfeld(i).installEventFilter(s);
    for (int i = 0; i < 2; ++i) {
        f.Richtext(i).installEventFilter(s);
        f.Kaestchen(i).installEventFilter(s);
    }
}
