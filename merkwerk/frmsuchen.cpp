/*
 * Builds the search and replace dialog and gathers the settings for a search run. Oeffnen takes
 * the field being edited, resets the controls and shows the dialog at the main window's lower
 * right corner. The option buttons write their choice straight into members, and the range into
 * the tree list context. Starten copies these members and the two texts into a Suchauftrag and
 * gives it, with the dialog itself, to m_lauf. Abbrechen sets the shared abort flag while a run is
 * going and otherwise closes the dialog.
 */
#include "frmsuchen.h"

#include "feldnamen.h"
#include "gemeinsam/aktivierung.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/twips.h"
#include "hauptfenster.h"
#include "karteneditor.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Rows of the dialog, in twips. The window's frame and caption come on top.
constexpr int kBreite = 7500;
// The texts' row height is shared by the search and the replace row.
constexpr int kHoeheText = 435;
constexpr int kHoeheOptionen = 1500;
// Rows 1 to 4: search text, replacement, options, buttons.
constexpr int kZeilenhoehe[5] = {0, kHoeheText, kHoeheText, kHoeheOptionen, 495};

Dialoge& dlg() {
    return *dienste().dialoge;
}

// Rows stand 345 twips apart from 270 on, so row 2 is at 960. The width is the frame's inner width
// less 180 twips, read from the frame's pixel width, so the frame must already have its size.
QRadioButton* Option(QGroupBox* rahmen, const QString& name, const QString& text, int zeile) {
    auto* o = new QRadioButton(text, rahmen);
    o->setObjectName(name);
    TwipsSetzen(o, 120, 270 + zeile * 345, PixelNachTwips(rahmen->width(), rahmen) - 180, 285);
    return o;
}

// Each frame stands at the top of the options row and is 60 twips lower than the row.
QGroupBox* Rahmen(QWidget* eltern, const QString& name, const QString& text, int links,
                  int breite) {
    auto* r = new QGroupBox(text, eltern);
    r->setObjectName(name);
    TwipsSetzen(r, links, 0, breite, kHoeheOptionen - 60);
    return r;
}

} // namespace

// The run keeps the program's card file state, the tree context, the command state and the abort
// flag for its use.
frmSuchen::frmSuchen(Hauptfenster& haupt)
    : QWidget(&haupt.fenster(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint),
      m_haupt(haupt), m_lauf(haupt.programm().kartei, haupt.baum(), haupt.programm().befehl,
                             haupt.programm().abbruch) {
    setObjectName(QStringLiteral("frmSuchen"));
    // The small sans-serif font of the program's dialogs.
    QFont schrift = font();
    schrift.setPointSizeF(8.25);
    setFont(schrift);
    // A click into the main window ends the dialog.
    BeiAktivierungsverlustVerbergen(this, [this] { Verbergen(); });
    Aufbauen();
    hide();
}

void frmSuchen::Aufbauen() {
    // The rows are made at the top; Anordnen moves them to their places and hides the replace row
    // when it is not needed.
    for (int i = 1; i <= 4; ++i) {
        picSuchen[i] = new QWidget(this);
        picSuchen[i]->setObjectName(QStringLiteral("picSuchen%1").arg(i));
        TwipsSetzen(picSuchen[i], 0, 0, kBreite, kZeilenhoehe[i]);
    }

    auto textzeile = [this](QWidget* zeile, const QString& name, const QString& beschriftung) {
        auto* l = new QLabel(beschriftung, zeile);
        // The label takes the field's name with "lbl" in place of "txt", so "txtSuchen" gives
        // "lblSuchen".
        l->setObjectName(QStringLiteral("lbl") + name.mid(3));
        TwipsSetzen(l, 120, 105, 1290, 255);
        auto* t = new QLineEdit(zeile);
        t->setObjectName(name);
        TwipsSetzen(t, 1440, 60, kBreite - 1560, 315);
        l->setBuddy(t);
        // The dialog filters these fields for Escape and Enter.
        t->installEventFilter(this);
        return t;
    };
    txtSuchen = textzeile(picSuchen[1], QStringLiteral("txtSuchen"), QStringLiteral("Suchen nach"));
    txtErsetzen =
        textzeile(picSuchen[2], QStringLiteral("txtErsetzen"), QStringLiteral("Ersetzen durch"));

    QWidget* z = picSuchen[3];
    QGroupBox* vergleichen =
        Rahmen(z, QStringLiteral("fraVergleichen"), QStringLiteral("Vergleichen"), 120, 1980);
    const QString vergleiche[] = {QStringLiteral("Gesamtes Feld"), QStringLiteral("Feldanfang"),
                                  QStringLiteral("Teil des Feldes")};
    for (int i = 1; i <= 3; ++i) {
        optVergleichen[i] = Option(vergleichen, QStringLiteral("optVergleichen%1").arg(i),
                                   vergleiche[i - 1], i - 1);
        // The button's number becomes the enum value by a cast, and Oeffnen goes back with
        // int(m_vergleich); numbers and enumerators must stay in line.
        connect(optVergleichen[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) m_vergleich = Vergleich(i);
        });
    }
    QGroupBox* richtung =
        Rahmen(z, QStringLiteral("fraRichtung"), QStringLiteral("Suchrichtung"), 2160, 1560);
    const QString richtungen[] = {QStringLiteral("Aufsteigend"), QStringLiteral("Sinkend")};
    for (int i = 1; i <= 2; ++i) {
        optRichtung[i] =
            Option(richtung, QStringLiteral("optRichtung%1").arg(i), richtungen[i - 1], i - 1);
        connect(optRichtung[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) m_sinkend = i == 2;
        });
    }
    QGroupBox* bereich =
        Rahmen(z, QStringLiteral("fraBereich"), QStringLiteral("Suchbereich"), 3780, 1860);
    const QString bereiche[] = {QStringLiteral("Alle Karten"), QStringLiteral("Gesamter Ast"),
                                QStringLiteral("Aktueller Ast")};
    for (int i = 1; i <= 3; ++i) {
        optBereich[i] =
            Option(bereich, QStringLiteral("optBereich%1").arg(i), bereiche[i - 1], i - 1);
        connect(optBereich[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // The range goes into the tree list context, so it outlives the dialog and serves as
            // the default on the next opening.
            if (an) m_haupt.baum().liste.bereich = Bereich(i);
        });
    }
    QGroupBox* felder =
        Rahmen(z, QStringLiteral("fraFelder"), QStringLiteral("Suchfelder"), 5700, 1680);
    const QString feldwahl[] = {QStringLiteral("Aktuelles"), QStringLiteral("Alle Felder")};
    for (int i = 0; i <= 1; ++i) {
        optFelder[i] = Option(felder, QStringLiteral("optFelder%1").arg(i), feldwahl[i], i);
        connect(optFelder[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (!an) return;
            // The title names either the one field or all fields, so a change of choice rewrites
            // it.
            m_alleFelder = i == 1;
            Beschriften();
        });
    }

    chkErsetzen = new QCheckBox(QStringLiteral("Ohne Bestätigung ersetzen"), picSuchen[4]);
    chkErsetzen->setObjectName(QStringLiteral("chkErsetzen"));
    TwipsSetzen(chkErsetzen, 120, 105, 2880, 285);
    connect(chkErsetzen, &QCheckBox::toggled, this, [this](bool an) { m_ohneBestaetigung = an; });
    const QString knoepfe[] = {QStringLiteral("Abbrechen"), QStringLiteral("Starten")};
    for (int i = 0; i <= 1; ++i) {
        cmdSuchen[i] = new QPushButton(knoepfe[i], picSuchen[4]);
        cmdSuchen[i]->setObjectName(QStringLiteral("cmdSuchen%1").arg(i));
        cmdSuchen[i]->setAutoDefault(false);
        // Starten begins 2640 twips from the right edge and Abbrechen 1335, each 1215 wide, which
        // leaves 120 twips between them and at the right.
        TwipsSetzen(cmdSuchen[i], i == 1 ? kBreite - 2640 : kBreite - 1335, 60, 1215, 375);
    }
    connect(cmdSuchen[1], &QPushButton::clicked, this, [this] { Starten(); });
    connect(cmdSuchen[0], &QPushButton::clicked, this, [this] { Abbrechen(); });
}

// Stacks the visible rows one twip apart and fixes the window to their sum. Without replacing, row
// 2 is skipped and the window is 436 + 1501 + 496 = 2433 twips high; with it, 2869. While
// replacing, the choice of all fields is hidden.
void frmSuchen::Anordnen() {
    picSuchen[2]->setVisible(m_ersetzen);
    chkErsetzen->setVisible(m_ersetzen);
    optFelder[1]->setVisible(!m_ersetzen);
    int oben = 0;
    for (int i = 1; i <= 4; ++i) {
        if (i == 2 && !m_ersetzen) continue;
        TwipsSetzen(picSuchen[i], 0, oben, kBreite, kZeilenhoehe[i]);
        oben += kZeilenhoehe[i] + 1;
    }
    setFixedSize(TwipsNachPixel(kBreite, this), TwipsNachPixel(oben, this));
}

void frmSuchen::Platzieren() {
    // Right and bottom edge at those of the main window's inner area.
    const QWidget& haupt = m_haupt.fenster();
    // The bottom right corner of the main window's inner area in screen coordinates; the dialog's
    // whole frame, caption included, is set just inside it.
    const QPoint ecke = haupt.mapToGlobal(QPoint(haupt.width(), haupt.height()));
    const QSize aussen = frameGeometry().size();
    move(ecke.x() - aussen.width(), ecke.y() - aussen.height());
}

void frmSuchen::Beschriften() {
    if (m_alleFelder)
        setWindowTitle(m_ersetzen ? QStringLiteral("Ersetzen in allen Feldern")
                                  : QStringLiteral("Suchen in allen Feldern"));
    else
        setWindowTitle((m_ersetzen ? QStringLiteral("Ersetzen in Feld '")
                                   : QStringLiteral("Suchen in Feld '")) +
                       m_feld.name + u'\'');
}

void frmSuchen::Oeffnen(bool ersetzen) {
    const int index = m_haupt.editor().bearbeitungsIndex();
    KarteiZustand& kartei = m_haupt.programm().kartei;
    // Without a field being edited, or with the card file closed, the dialog does not open.
    if (index < 0 || index >= Kartenfeld::Anzahl || !kartei.offen()) return;
    // The term and the definition are searched in their plain text.
    const QString name = IstRichtext(index) ? KlartextFeld(Feldnamen[index]) : Feldnamen[index];
    if (ersetzen && name == QLatin1String("Laufnummer")) {
        dlg().Meldung(
            QStringLiteral("Mit dem Feld 'Laufnummer' ist kein 'Suchen/Ersetzen' möglich!"));
        return;
    }
    Suchfeld feld;
    // A failure is reported under SuchenOeffnen, and the dialog keeps its earlier state.
    const bool da = Schritt(Orte::SuchenOeffnen, [&] {
        const Tabelle& t = *kartei.karten;
        feld.position = t.FeldPosition(name);
        feld.name = t.FeldInfo(feld.position).name;
        feld.typ = t.FeldInfo(feld.position).typ;
    });
    if (!da) return;

    // The field, the mode, the choice of all fields and the confirmation are reset on each
    // opening; comparison, direction and range carry over from the last use.
    m_feld = feld;
    m_ersetzen = ersetzen;
    m_alleFelder = false;
    m_ohneBestaetigung = false;
    Anordnen();
    // Checking a button fires its toggled handler, which writes the same value back into the
    // member.
    optVergleichen[int(m_vergleich)]->setChecked(true);
    optRichtung[m_sinkend ? 2 : 1]->setChecked(true);
    optBereich[int(m_haupt.baum().liste.bereich)]->setChecked(true);
    optFelder[0]->setChecked(true);
    chkErsetzen->setChecked(false);
    txtSuchen->clear();
    txtErsetzen->clear();
    cmdSuchen[1]->show();
    Beschriften();
    // Placing comes after showing, because only a shown window has its frame size.
    WiederZeigen();
    Platzieren();
    txtSuchen->setFocus();
}

void frmSuchen::WiederZeigen() {
    show();
    raise();
    activateWindow();
}

void frmSuchen::Verbergen() {
    hide();
}

void frmSuchen::Abbrechen() {
    // During a run the button only sets the abort flag; the dialog stays open.
    if (m_lauf.laeuft()) {
        m_haupt.programm().abbruch.gesetzt = true;
        return;
    }
    hide();
    m_haupt.fenster().show();
    m_haupt.fenster().activateWindow();
}

bool frmSuchen::event(QEvent* e) {
    // Each time the dialog becomes active, the focus goes back to the search text.
    if (e->type() == QEvent::WindowActivate) txtSuchen->setFocus();
    return QWidget::event(e);
}

bool frmSuchen::eventFilter(QObject* o, QEvent* e) {
    if ((o == txtSuchen || o == txtErsetzen) && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Escape) {
            Verbergen();
            return true;
        }
        // Enter with an empty search text is swallowed without starting.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            if (!txtSuchen->text().isEmpty()) Starten();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmSuchen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Verbergen();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmSuchen::Starten() {
    // Nothing starts while a run is going or another command holds the busy flag.
    if (m_lauf.laeuft() || m_haupt.programm().befehl.beschaeftigt) return;
    Suchauftrag a;
    a.feld = m_feld;
    a.vergleich = m_vergleich;
    a.sinkend = m_sinkend;
    a.ersetzen = m_ersetzen;
    a.alleFelder = m_alleFelder;
    a.ohneBestaetigung = m_ohneBestaetigung;
    a.suchtext = txtSuchen->text();
    a.ersatztext = txtErsetzen->text();
    m_lauf.Ausfuehren(a, *this);
}

void frmSuchen::LaufBeginnt() {
    // The Starten button hides for the length of the run; Oeffnen shows it again.
    setWindowTitle(QStringLiteral("Vorgang in Arbeit... ") + QStringLiteral("Bitte warten..."));
    cmdSuchen[1]->hide();
}

void frmSuchen::HauptfensterAktivieren() {
    m_haupt.fenster().activateWindow();
}

void frmSuchen::HauptfensterZeichnen() {
    m_haupt.fenster().repaint();
}

void frmSuchen::KarteNeuLaden() {
    m_haupt.editor().NeuLadenErzwingen();
}

void frmSuchen::FundMarkieren(const QString& feldname, const QString& mustertext) {
    // The fields keep their selection from card to card; a mark of an
    // earlier find would point at the wrong text.
    for (int i = 0; i < 2; ++i)
        m_haupt.Richtext(i).setSelLength(0);
    // With no field name or no pattern, the cleared marks are all that remains.
    if (feldname.isEmpty() || mustertext.isEmpty()) return;
    if (feldname == QLatin1String("Begriff") || feldname == QLatin1String("Definition")) {
        Richtextfeld& r = m_haupt.Richtext(feldname == QLatin1String("Begriff") ? 0 : 1);
        // Case-insensitive, and only the first place in the plain text is marked.
        const qsizetype i = r.text().indexOf(mustertext, 0, Qt::CaseInsensitive);
        if (i < 0) return;
        r.setSelStart(int(i));
        r.setSelLength(int(mustertext.size()));
        return;
    }
    // Walks the text fields while IstTextfeld holds and marks the first match in each whose name
    // fits.
    for (int n = 0; IstTextfeld(n); ++n) {
        if (Feldnamen[n] != feldname) continue;
        QLineEdit& t = m_haupt.Textfeld(n);
        const qsizetype i = t.text().indexOf(mustertext, 0, Qt::CaseInsensitive);
        if (i >= 0) t.setSelection(int(i), int(mustertext.size()));
    }
}
