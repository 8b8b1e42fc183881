// Formatting after the menu "Format" was opened and closed with Escape: the
// menu bar keeps the keyboard then, and whatever takes the focus next must
// not take the pending change with it.

#include "merkwerk/karteneditor.h"
#include "plattform/tst_richtextfeld_hilfen.h"
#include "testsupport/programmlauf.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Card 11 of the fixture, "Karte 1.2.1", the first card of "Abschnitt 1.2".
constexpr qint32 kKarte = 11;
const QString kBegriff = QStringLiteral("Karte 1.2.1");
const QString kDefinition = QStringLiteral("Definition der Karte 11");

struct Lauf : Programmlauf {
    Lauf() : Programmlauf(FixtureBaum(30)) {}

    // A key to whatever has the keyboard, as the user presses it: an open
    // menu, else the focused control (the menu bar after Escape).
    void tippen(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key(key), mod);
    }

    void klicken(QWidget* w, QPoint wo = {}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, wo.isNull() ? w->rect().center() : wo);
    }

    // Clicks into the definition and selects its first character.
    void ersterBuchstabe() {
        Richtextfeld* r = haupt->rtf[1];
        klicken(r->viewport(), QPoint(40, 6));
        QTRY_COMPARE(QApplication::focusWidget(), r);
        tippen(Qt::Key_Home, Qt::ControlModifier);
        tippen(Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(r->selLength(), 1);
    }

    // "Format" clicked in the menu bar, then Escape.
    void menueAufUndZu() {
        QMenuBar* leiste = haupt->menuBar();
        auto* format = kind<QMenu>("mnuFormat");
        QVERIFY(format);
        klicken(leiste, leiste->actionGeometry(format->menuAction()).center());
        QTRY_COMPARE(QApplication::activePopupWidget(), format);
        tippen(Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The offscreen platform may leave the closed menu as the active
        // window; a desktop gives the activation back to the main window.
        if (QApplication::activeWindow() != haupt.get()) Aktivieren(haupt.get());
    }

    QVariant wert(qint32 laufnummer, const char* feld) {
        return karte(laufnummer).value(p->kartei.karten->FeldPosition(QString::fromLatin1(feld)));
    }
};

} // namespace

class TestFormatfokus : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Bold on the first character of the definition, after the menu was
    // opened and closed; then the focus goes elsewhere. The definition is
    // stored with the bold, the term is not touched, and the card shows the
    // bold when it is shown again.
    void fettNachMenue_data() {
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Quelle") << "Quelle";
        QTest::newRow("eigene Listenzeile") << "eigene Zeile";
        QTest::newRow("andere Listenzeile") << "andere Zeile";
        QTest::newRow("Toolbar") << "Toolbar";
        QTest::newRow("F4") << "F4";
    }
    void fettNachMenue() {
        QFETCH(QString, ziel);
        Lauf l;
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        l.waehlen(kBegriff);
        QCOMPARE(l.haupt->rtf[1]->text(), kDefinition);

        l.ersterBuchstabe();
        l.menueAufUndZu();
        l.tippen(Qt::Key_F, Qt::ControlModifier);
        const QString fett = QStringLiteral("[Arial 10 b]D[Arial 10]efinition der Karte 11");
        QCOMPARE(Abbild(*l.haupt->rtf[1]->document()), fett);

        if (ziel == u"Quelle") {
            l.klicken(l.haupt->txt[0]);
            QTRY_COMPARE(QApplication::focusWidget(), l.haupt->txt[0]);
        } else if (ziel.endsWith(u"Zeile")) {
            const QString text = ziel == u"eigene Zeile" ? kBegriff : QStringLiteral("Karte 1.2.2");
            const auto zeilen = l.lst()->findItems(text, Qt::MatchEndsWith);
            QCOMPARE(zeilen.size(), 1);
            l.klicken(l.lst()->viewport(), l.lst()->visualItemRect(zeilen[0]).center());
            QTRY_COMPARE(QApplication::focusWidget(), l.lst());
            QCOMPARE(l.begriff(), text);
        } else if (ziel == u"Toolbar") {
            l.klicken(l.haupt->picCmd[3]); // "Nächste Karte"
            QCOMPARE(l.begriff(), QStringLiteral("Karte 1.2.2"));
        } else {
            l.tippen(Qt::Key_F4);
        }
        // The user goes on and comes back, as the lead did with F4 and F3.
        l.taste(Qt::Key_F4);
        l.waehlen(kBegriff);

        QVERIFY(!l.wert(kKarte, "DefinitionRTF").toByteArray().isEmpty());
        QCOMPARE(l.wert(kKarte, "Begriff").toString(), kBegriff);
        QVERIFY(l.wert(kKarte, "BegriffRTF").toByteArray().isEmpty());
        for (qint32 andere : {kKarte + 1, kKarte + 2}) {
            QVERIFY(l.wert(andere, "BegriffRTF").toByteArray().isEmpty());
            QVERIFY(!l.wert(andere, "Begriff").toString().endsWith(u'\n'));
        }
        QCOMPARE(Abbild(*l.haupt->rtf[1]->document()).section(u'|', 0, 0), fett);
        QCOMPARE(Abbild(*l.haupt->rtf[0]->document()), QStringLiteral("[Arial 10]") + kBegriff);
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // The term, whose edit index the list shares: its change is stored
    // before another card is shown, whether a click on another line does it
    // after the menu, or a key in the list that had the focus when the term
    // was formatted.
    void begriffVorKartenwechsel_data() {
        QTest::addColumn<bool>("menue");
        QTest::newRow("Menü, andere Zeile geklickt") << true;
        QTest::newRow("Fokus in der Liste, Pfeil nach unten") << false;
    }
    void begriffVorKartenwechsel() {
        QFETCH(bool, menue);
        Lauf l;
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        l.waehlen(kBegriff);
        Richtextfeld* r = l.haupt->rtf[0];
        l.klicken(r->viewport(), QPoint(40, 6));
        QTRY_COMPARE(QApplication::focusWidget(), r);
        l.tippen(Qt::Key_Home, Qt::ControlModifier);
        l.tippen(Qt::Key_Right, Qt::ShiftModifier);
        const auto zeile = [&l](const QString& text) {
            const auto treffer = l.lst()->findItems(text, Qt::MatchEndsWith);
            return treffer.size() == 1 ? l.lst()->visualItemRect(treffer[0]).center() : QPoint();
        };
        if (menue) {
            l.menueAufUndZu();
        } else {
            l.klicken(l.lst()->viewport(), zeile(kBegriff));
            QTRY_COMPARE(QApplication::focusWidget(), l.lst());
        }
        l.tippen(Qt::Key_F, Qt::ControlModifier);
        const QString fett = QStringLiteral("[Arial 10 b]K[Arial 10]arte 1.2.1");
        QCOMPARE(Abbild(*r->document()), fett);
        if (menue)
            l.klicken(l.lst()->viewport(), zeile(QStringLiteral("Karte 1.2.2")));
        else
            l.tippen(Qt::Key_Down);
        QCOMPARE(l.begriff(), QStringLiteral("Karte 1.2.2"));

        QVERIFY(!l.wert(kKarte, "BegriffRTF").toByteArray().isEmpty());
        QVERIFY(l.wert(kKarte + 1, "BegriffRTF").toByteArray().isEmpty());
        QCOMPARE(l.wert(kKarte + 1, "Begriff").toString(), QStringLiteral("Karte 1.2.2"));
        l.taste(Qt::Key_F4);
        l.waehlen(kBegriff);
        QCOMPARE(Abbild(*r->document()).section(u'|', 0, 0), fett);
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // Raised, the menu opened and closed, then lowered twice: what shows,
    // lowered, is what is stored, not the raised state of the moment the
    // menu bar took the keyboard.
    void hochTiefNachMenue() {
        Lauf l;
        QVERIFY(l.Starten());
        l.taste(Qt::Key_F2, Qt::ShiftModifier);
        l.waehlen(kBegriff);
        l.ersterBuchstabe();
        l.tippen(Qt::Key_H, Qt::ControlModifier);
        l.menueAufUndZu();
        l.tippen(Qt::Key_T, Qt::ControlModifier);
        l.tippen(Qt::Key_T, Qt::ControlModifier);
        const QString tief = QStringLiteral("[Arial 10 v50]D[Arial 10]efinition der Karte 11");
        QCOMPARE(Abbild(*l.haupt->rtf[1]->document()), tief);
        l.klicken(l.haupt->txt[0]);
        QTRY_COMPARE(QApplication::focusWidget(), l.haupt->txt[0]);
        l.taste(Qt::Key_F4);
        l.waehlen(kBegriff);
        QCOMPARE(Abbild(*l.haupt->rtf[1]->document()).section(u'|', 0, 0), tief);
        QVERIFY(l.wert(kKarte, "BegriffRTF").toByteArray().isEmpty());
    }
};

QTEST_MAIN(TestFormatfokus)
#include "tst_formatfokus.moc"
