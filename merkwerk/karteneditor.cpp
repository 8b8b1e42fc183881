#include "karteneditor.h"

#include "feldnamen.h"
#include "feldpruefung.h"
#include "feldumwandlung.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "kartei.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/stapelverschieben.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/rtf/formatierung.h"
#include "merkwerk/rtf/rtfcodec.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "programm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {
const QString kNichtGefunden = QStringLiteral("Karte konnte nicht gefunden werden!");

// The most characters a rich-text field shows of a card: a single line of
// a few megabytes would take Qt minutes to lay out, and formatting further
// in than this is never recorded anyway. A longer text (only a card file
// from elsewhere can hold one) shows its beginning, read only.
constexpr qsizetype kAnzeigeGrenze = FormatpositionMax;

// Where a text shown in part ends: never inside a surrogate pair or CR LF.
qsizetype Schnitt(const QString& text, qsizetype grenze) {
    qsizetype ende = grenze;
    if (text[ende - 1].isHighSurrogate() || (text[ende - 1] == u'\r' && text[ende] == u'\n'))
        --ende;
    return ende;
}

Dialoge& dlg() {
    return *dienste().dialoge;
}

// Sets a flag for the lifetime of the object.
class Sperre {
  public:
    explicit Sperre(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Sperre() { m_flag = false; }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

  private:
    bool& m_flag;
};
} // namespace

Karteneditor::Karteneditor(Controls controls, KarteiZustand& kartei, Baumkontext& baum,
                           const Testmodus& test)
    : m_controls(controls), m_kartei(kartei), m_baum(baum), m_test(test) {
    for (QLineEdit* t : m_controls.txt) {
        t->installEventFilter(this);
        connect(t, &QLineEdit::textEdited, this, [this] { m_kartei.karteGeaendert = true; });
    }
    for (QCheckBox* k : m_controls.chk) {
        k->installEventFilter(this);
        connect(k, &QCheckBox::clicked, this, [this] { m_kartei.karteGeaendert = true; });
    }
    for (Richtextfeld* r : m_controls.rtf) {
        connect(r, &Richtextfeld::gotFocus, this,
                [this](int n) { FeldBetreten(Kartenfeld::BegriffRTF + n); });
        connect(r, &Richtextfeld::change, this, [this](int n) {
            FeldBetreten(Kartenfeld::BegriffRTF + n);
            // Whatever altered the content (typing, pasting by mouse, undo)
            // is a change that must reach the card file.
            m_kartei.karteGeaendert = true;
        });
        connect(r, &Richtextfeld::lostFocus, this, [this](int) { FeldSpeichern(); });
        connect(r, &Richtextfeld::keyPress, this, [this](int n, Tastenereignis* t) {
            if (t->zeichen != 27 && m_teil[n].ganz == 0) m_kartei.karteGeaendert = true;
        });
        connect(r, &Richtextfeld::keyDown, this, &Karteneditor::RtfTaste);
    }
}

bool Karteneditor::karten() const {
    return !m_baum.baum.leer();
}

void Karteneditor::ListeFokussiert() {
    if (karten()) FeldBetreten(Kartenfeld::BegriffRTF);
}

// The changed flag belongs to the field of the edit index. A field can be
// left without losing the focus itself (the menu bar held the keyboard when
// the change was made, as after a menu closed with Escape): its change is
// saved before another field becomes the one being edited, so that it lands
// in the field it was made in.
void Karteneditor::FeldBetreten(int index) {
    if (index != m_index && m_kartei.karteGeaendert) FeldSpeichern();
    m_index = index;
}

void Karteneditor::AnzeigeLeeren() {
    for (Richtextfeld* r : m_controls.rtf)
        r->setText(QString());
    for (QLineEdit* t : m_controls.txt)
        t->clear();
    for (QCheckBox* k : m_controls.chk)
        k->setCheckState(Qt::PartiallyChecked);
    m_controls.lblBaum->clear();
    if (listeLeeren) listeLeeren();
    if (anzahlAnzeigen) anzahlAnzeigen();
}

void Karteneditor::KarteAnzeigen() {
    if (!karten() || !m_kartei.offen()) {
        AnzeigeLeeren();
        return;
    }
    const int e = AktuellerEintrag(m_baum);
    if (e < 1) return;
    Tabelle& t = *m_kartei.karten;
    const qint32 schluessel = m_baum.baum[e].Laufnummer;
    // Another card takes the place of the one shown: a change still pending
    // on it goes into it first. It can be pending while the focus is not in
    // its field (the term formatted from the list, which shares its edit
    // index), and nothing else saves it before the list shows another card.
    if (schluessel != m_angezeigt && m_angezeigt >= 0) FeldSpeichern();
    Schritt(Orte::KarteAnzeigen, [&] {
        t.Seek(schluessel);
        if (t.NoMatch() && m_baum.liste.fehlendGemeldet.insert(schluessel).second)
            dlg().Meldung(kNichtGefunden);
    });
    if (m_test == Testmodus::Aus && schluessel == m_angezeigt) return;

    m_angezeigt = schluessel;
    if (meldungSetzen) meldungSetzen(QStringLiteral("Karte wird geladen..."));
    for (int i = 0; i < int(m_controls.txt.size()); ++i)
        TextfeldZeigen(i);
    for (int i = 0; i < int(m_controls.chk.size()); ++i)
        KontrollkaestchenZeigen(i);
    RichtextLaden(0);
    RichtextLaden(1);
    if (meldungSetzen) meldungSetzen(GekuerztMeldung());
    if (anzahlAnzeigen) anzahlAnzeigen();
    m_controls.lblBaum->setText(BaumPfad(m_baum, e));
}

void Karteneditor::TextfeldZeigen(int i) {
    QString text;
    Schritt(Orte::KarteAnzeigen, [&] {
        const Tabelle& t = *m_kartei.karten;
        text = t.Eof() || t.Bof() ? QString() : WertAlsText(t.Wert(Feldnamen[i]));
    });
    m_controls.txt[i]->setText(text);
    m_controls.txt[i]->setCursorPosition(0);
    if (i == Kartenfeld::Grafik && bildAnzeigen) bildAnzeigen();
}

void Karteneditor::KontrollkaestchenZeigen(int i) {
    bool an = false;
    Schritt(Orte::KarteAnzeigen, [&] {
        const Tabelle& t = *m_kartei.karten;
        if (!t.Eof() && !t.Bof()) an = t.Wert(Feldnamen[Kartenfeld::TestAktiv + i]).toBool();
    });
    m_controls.chk[i]->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

void Karteneditor::RichtextLaden(int n) {
    Richtextfeld* r = m_controls.rtf[n];
    m_teil[n] = {};
    r->setReadOnly(false);
    if ((n == 0 && m_test == Testmodus::Begriff) || (n == 1 && m_test == Testmodus::Definition)) {
        r->setText(QString());
        return;
    }
    const int start = r->selStart();
    const int laenge = r->selLength();
    r->setText(QString());
    r->setSchriftName(QStringLiteral("Arial"));
    AttributeZuruecksetzen(*r);

    QString klartext;
    QByteArray kette;
    Schritt(Orte::RichtextLaden, [&] {
        const Tabelle& t = *m_kartei.karten;
        if (t.Eof() || t.Bof()) return;
        const QString feld = Feldnamen[Kartenfeld::BegriffRTF + n];
        klartext = t.Wert(KlartextFeld(feld)).toString();
        kette = t.Bytes(feld);
    });
    const qsizetype ganz = klartext.size();
    if (ganz > kAnzeigeGrenze) {
        klartext.truncate(Schnitt(klartext, kAnzeigeGrenze));
        kette = FormatketteBis(kette, int(klartext.size()));
        m_teil[n] = {klartext.size(), ganz};
        r->setReadOnly(true);
    }
    bool beschaedigt = false;
    Schritt(Orte::RichtextLaden, [&] {
        if (!klartext.isEmpty() && !kette.isEmpty())
            r->setTextRTF(RTFDokumentAufbauen(klartext, kette, beschaedigt));
        else
            r->setText(klartext);
    });
    // Once a card: it is shown again with every visit.
    if (beschaedigt && m_kartei.rtfFehlerGemeldet.insert(m_angezeigt).second)
        dlg().Meldung(RTFCodierungsfehler);
    r->setSelStart(start);
    r->setSelLength(laenge);
}

QString Karteneditor::GekuerztMeldung() const {
    const QLocale deutsch(QLocale::German);
    for (int n = 0; n < 2; ++n) {
        if (m_teil[n].ganz == 0) continue;
        return QStringLiteral("%1 zu lang: angezeigt werden die ersten %2 von %3 Zeichen, "
                              "schreibgeschützt")
            .arg(n == 0 ? QStringLiteral("Begriff") : QStringLiteral("Definition"),
                 deutsch.toString(m_teil[n].gezeigt), deutsch.toString(m_teil[n].ganz));
    }
    return {};
}

void Karteneditor::FeldSpeichern() {
    if (!m_kartei.karteGeaendert || m_index < 0 || m_gesperrt) return;
    const Sperre sperre(m_gesperrt);
    const int index = m_index;
    // What a field shown in part holds is not the card's text.
    if (IstRichtext(index) && m_teil[index - Kartenfeld::BegriffRTF].ganz > 0) {
        m_kartei.karteGeaendert = false;
        return;
    }
    if (!karten()) {
        QString eingabe;
        if (IstTextfeld(index))
            eingabe = m_controls.txt[index]->text();
        else if (IstRichtext(index))
            eingabe = m_controls.rtf[index - Kartenfeld::BegriffRTF]->text();
        AnzeigeLeeren();
        if (!eingabe.isEmpty()) dlg().Meldung(QStringLiteral("Bitte zuerst Karte eröffnen!"));
    } else {
        QString wert;
        if (IstTextfeld(index)) {
            wert = m_controls.txt[index]->text();
        } else if (IstRichtext(index)) {
            Richtextfeld* r = m_controls.rtf[index - Kartenfeld::BegriffRTF];
            Schritt(QStringLiteral("ErrorRTFGetText"), [&] { wert = r->textRTF(); });
        } else {
            const Qt::CheckState z = m_controls.chk[index - Kartenfeld::TestAktiv]->checkState();
            wert = z == Qt::Checked     ? QStringLiteral("1")
                   : z == Qt::Unchecked ? QStringLiteral("0")
                                        : QStringLiteral("2");
        }
        bool rtfGespeichert = false;
        Speichern(index, wert, rtfGespeichert);

        // Show the field as it is stored now, also when damage stopped the
        // save: what was typed is not in the card file.
        const StoppFuerAnzeigeAufheben anzeigen;
        Schritt(Orte::FeldSpeichern, [&] {
            if (m_angezeigt >= 0) m_kartei.karten->Seek(m_angezeigt);
        });
        if (IstTextfeld(index))
            TextfeldZeigen(index);
        else if (IstKontrollkaestchen(index))
            KontrollkaestchenZeigen(index - Kartenfeld::TestAktiv);
        else if (!rtfGespeichert)
            RichtextLaden(index - Kartenfeld::BegriffRTF);
        if (index == Kartenfeld::BegriffRTF)
            ListeFuellen(m_baum, ErsterEintrag(m_baum), m_baum.liste.auswahl, false);
    }
    QCoreApplication::processEvents();
    m_kartei.karteGeaendert = false;
}

// Checks and converts the value and writes it; rtfGespeichert tells whether
// a rich-text field was stored from its RTF.
bool Karteneditor::Speichern(int index, const QString& eingabe, bool& rtfGespeichert) {
    const QString feld = Feldnamen[index];
    if (m_test != Testmodus::Aus || m_baum.liste.plaziermodus) return false;
    if (index == Kartenfeld::Laufnummer) {
        dlg().Meldung(QStringLiteral("Feld 'Laufnummer' kann nicht bearbeitet werden!"));
        return false;
    }
    Tabelle& t = *m_kartei.karten;
    const QString zielfeld = IstRichtext(index) ? KlartextFeld(feld) : feld;
    FeldDefinition def;
    if (!Schritt(Orte::FeldSpeichern, [&] { def = t.FeldInfo(t.FeldPosition(zielfeld)); }))
        return false;

    Feldeingabe geprueft;
    const QString dezimal = QLocale().decimalPoint();
    const bool ok = Schritt(Orte::FeldSpeichern, [&] {
        geprueft = FeldeingabePruefen(index, def, eingabe, QDate::currentDate(),
                                      dezimal.isEmpty() ? QChar('.') : dezimal[0],
                                      [&] { return m_controls.rtf[0]->text(); });
    });
    if (!ok) return false;
    if (!geprueft.meldung.isEmpty()) dlg().Meldung(geprueft.meldung);
    if (!geprueft.schreiben) return false;
    const QString& wert = geprueft.wert;

    if (meldungSetzen) meldungSetzen(QStringLiteral("Karte wird gespeichert..."));
    const bool gespeichert = Schritt(Orte::FeldSpeichern, [&] {
        t.Seek(m_angezeigt);
        if (t.NoMatch()) throw Fehler{DbFehler::KeinAktuellerDatensatz, kNichtGefunden};
        bool rtf = false;
        t.Aendern([&] {
            if (IstRichtext(index)) {
                if (IstRTF(wert)) {
                    QString klartext;
                    QByteArray kette;
                    RTFZerlegen(wert, klartext, kette);
                    t.SetzeWert(zielfeld, klartext);
                    t.SetzeBytes(feld, kette);
                    rtf = true;
                } else {
                    t.SetzeWert(zielfeld, wert);
                    t.SetzeWert(feld, QString());
                }
            } else if (IstKontrollkaestchen(index)) {
                t.SetzeWert(feld, wert == QStringLiteral("Ja") ? -1 : 0);
            } else {
                t.SetzeWert(feld, wert);
            }
        });
        rtfGespeichert = rtf;
    });
    if (meldungSetzen) meldungSetzen(QString());
    return gespeichert;
}

bool Karteneditor::Escape() {
    if (!karten()) return false;
    if (m_baum.liste.plaziermodus) {
        PlazierenAbbrechen(m_baum);
        return true;
    }
    if (!m_kartei.karteGeaendert || m_gesperrt) return true;
    bool stornieren = false;
    {
        // Nothing may be saved while the question is open.
        const Sperre sperre(m_gesperrt);
        stornieren = dlg().Frage(QStringLiteral("Wollen Sie die Änderungen stornieren?"));
    }
    if (stornieren) {
        m_angezeigt = -1;
        KarteAnzeigen();
        m_kartei.karteGeaendert = false;
    }
    return true;
}

void Karteneditor::RtfTaste(int n, Tastenereignis* t) {
    const bool strg = t->umschalt & Qt::ControlModifier;
    if (strg && (t->taste == Qt::Key_C || t->taste == Qt::Key_V)) {
        t->verschluckt = true;
        return;
    }
    if (t->taste == Qt::Key_Escape) {
        t->verschluckt = true;
        Escape();
        return;
    }
    if (m_teil[n].ganz > 0) return;
    if (t->taste == Qt::Key_Delete || t->taste == Qt::Key_Backspace ||
        (t->taste == Qt::Key_Insert && (t->umschalt & Qt::ShiftModifier)))
        m_kartei.karteGeaendert = true;
}

bool Karteneditor::eventFilter(QObject* o, QEvent* e) {
    int txt = -1;
    int chk = -1;
    for (int i = 0; i < int(m_controls.txt.size()); ++i)
        if (o == m_controls.txt[i]) txt = i;
    for (int i = 0; i < int(m_controls.chk.size()); ++i)
        if (o == m_controls.chk[i]) chk = i;
    if (txt < 0 && chk < 0) return false;

    switch (e->type()) {
    case QEvent::FocusIn:
        FeldBetreten(txt >= 0 ? txt : Kartenfeld::TestAktiv + chk);
        break;
    case QEvent::FocusOut:
        // Another window taking the activation (a message box, a popup)
        // does not leave the field; the focus comes back to it.
        if (!FensterwechselGrund(static_cast<QFocusEvent*>(e)->reason())) FeldSpeichern();
        break;
    case QEvent::ShortcutOverride: {
        // Ctrl+C and Ctrl+V are the card commands, not the box's clipboard.
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & Qt::ControlModifier) &&
            (k->key() == Qt::Key_C || k->key() == Qt::Key_V)) {
            e->ignore();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & Qt::ControlModifier) &&
            (k->key() == Qt::Key_C || k->key() == Qt::Key_V))
            return true;
        if (k->key() == Qt::Key_Escape) {
            Escape();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
