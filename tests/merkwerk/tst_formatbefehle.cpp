/*
 * GUI tests of the Format menu commands on a running program started through Programmlauf. Each
 * test starts a Lauf, works on the main window's rich-text fields rtf[] or text boxes txt[],
 * triggers a command by object name or shortcut, and compares the document through Abbild, whose
 * strings show each run as its font, size and attributes in brackets followed by its characters.
 * Besides the format, the tests check whether kartei.karteGeaendert marks the card changed, that
 * befehl.beschaeftigt is not left set, and which dialog texts were shown. The font panel tests
 * drive Schriftpanel inside the meldungen window; F4 leaves the card, and karte(1) reads what was
 * saved.
 */
#include "format/farbliste.h"
#include "gemeinsam/schriftpanel.h"
#include "merkwerk/befehle_format.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/karteneditor.h"
#include "plattform/tst_richtextfeld_hilfen.h"
#include "testsupport/programmlauf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

using Lauf = Programmlauf;

namespace {

// The message expected when a format command is used while a plain text box, not a rich-text
// field, is being edited.
const QString kNurRtf = QStringLiteral("Funktion nur bei RTF-Formatierungsfeldern verfügbar!");

// The term "abcdef" in one of the selection states of the table; the
// selection is "bcd" except for the state "leer", where the caret stands
// behind "c".
void Vorbereiten(Richtextfeld& r, const QString& zustand) {
    // Focus comes first so that the editor treats this field as the one being edited.
    r.setFocus();
    r.setText(QStringLiteral("abcdef"));
    // The length counts from the start that was just set, so start has to be set first.
    auto waehlen = [&](int start, int laenge) {
        r.setSelStart(start);
        r.setSelLength(laenge);
    };
    if (zustand == u"fett") {
        waehlen(1, 3);
        r.setSelBold(true);
    } else if (zustand == u"teilweise fett") {
        // Only bc of the later bcd is bold, which leaves the final selection mixed.
        waehlen(1, 2);
        r.setSelBold(true);
    } else if (zustand == u"gemischte Grössen") {
        // bc gets 12 points while d keeps 10.
        waehlen(1, 2);
        r.setSelFontSize(12);
    } else if (zustand == u"hochgestellt") {
        waehlen(1, 3);
        // A raise of 50 appears as ^50 in Abbild; tiefgestellt lowers by 50, which appears as v50.
        r.setSelCharOffset(50);
    } else if (zustand == u"tiefgestellt") {
        waehlen(1, 3);
        r.setSelCharOffset(-50);
    }
    // This runs after the formatting, so every state ends with the same selection whatever range
    // was formatted.
    if (zustand == u"leer")
        waehlen(3, 0);
    else
        waehlen(1, 3);
}

// Looks up a command of the main window by its object name. A missing name aborts the whole run
// with qFatal instead of failing a single test.
QAction* Befehl(Lauf& l, const QString& name) {
    QAction* a = l.haupt->befehl(name);
    if (!a) qFatal("no command %s", qPrintable(name));
    return a;
}

} // namespace

class TestFormatbefehle : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each command on each kind of selection, on the term of a card: the
    // format of every character afterwards, and whether the card counts as
    // changed. With nothing selected the command sets the format of what is
    // typed next ("X").
    void befehlAufAuswahl_data() {
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<int>("befehl");
        QTest::addColumn<QString>("erwartet");

        // The numbers n of the mnuFormat<n> commands, in the order of the expected strings. As the
        // rows show, 4 grows the size by a point, 5 shrinks it, 7 removes attributes, 9 to 11
        // toggle bold, italic and underline, and 13 and 14 raise and lower.
        const int befehle[] = {4, 5, 7, 9, 10, 11, 13, 14};
        struct Zeile {
            const char* zustand;
            std::array<const char*, 8> erwartet; // in the order of befehle
        };
        // Where the whole selection already has an attribute, the command clears it: fett with 9,
        // and hochgestellt with either 13 or 14. Where only part has it, the command sets it on
        // all, as teilweise fett with 9 shows. With mixed sizes the size commands change nothing,
        // yet the card still counts as changed.
        const Zeile zeilen[] = {
            {"einfach",
             {"[Arial 10]a[Arial 11]bcd[Arial 10]ef", "[Arial 10]a[Arial 9]bcd[Arial 10]ef",
              "[Arial 10]abcdef", "[Arial 10]a[Arial 10 b]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 i]bcd[Arial 10]ef", "[Arial 10]a[Arial 10 u]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 ^50]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 v50]bcd[Arial 10]ef"}},
            {"fett",
             {"[Arial 10]a[Arial 11 b]bcd[Arial 10]ef", "[Arial 10]a[Arial 9 b]bcd[Arial 10]ef",
              "[Arial 10]abcdef", "[Arial 10]abcdef", "[Arial 10]a[Arial 10 b i]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 b u]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 b ^50]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 b v50]bcd[Arial 10]ef"}},
            {"teilweise fett",
             {"[Arial 10]a[Arial 11 b]bc[Arial 11]d[Arial 10]ef",
              "[Arial 10]a[Arial 9 b]bc[Arial 9]d[Arial 10]ef", "[Arial 10]abcdef",
              "[Arial 10]a[Arial 10 b]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 b i]bc[Arial 10 i]d[Arial 10]ef",
              "[Arial 10]a[Arial 10 b u]bc[Arial 10 u]d[Arial 10]ef",
              "[Arial 10]a[Arial 10 b ^50]bc[Arial 10 ^50]d[Arial 10]ef",
              "[Arial 10]a[Arial 10 b v50]bc[Arial 10 v50]d[Arial 10]ef"}},
            {"gemischte Grössen",
             {"[Arial 10]a[Arial 12]bc[Arial 10]def", "[Arial 10]a[Arial 12]bc[Arial 10]def",
              "[Arial 10]abcdef", "[Arial 10]a[Arial 12 b]bc[Arial 10 b]d[Arial 10]ef",
              "[Arial 10]a[Arial 12 i]bc[Arial 10 i]d[Arial 10]ef",
              "[Arial 10]a[Arial 12 u]bc[Arial 10 u]d[Arial 10]ef",
              "[Arial 10]a[Arial 12 ^50]bc[Arial 10 ^50]d[Arial 10]ef",
              "[Arial 10]a[Arial 12 v50]bc[Arial 10 v50]d[Arial 10]ef"}},
            {"hochgestellt",
             {"[Arial 10]a[Arial 11 ^50]bcd[Arial 10]ef", "[Arial 10]a[Arial 9 ^50]bcd[Arial 10]ef",
              "[Arial 10]abcdef", "[Arial 10]a[Arial 10 b ^50]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 i ^50]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 u ^50]bcd[Arial 10]ef", "[Arial 10]abcdef",
              "[Arial 10]abcdef"}},
            {"tiefgestellt",
             {"[Arial 10]a[Arial 11 v50]bcd[Arial 10]ef", "[Arial 10]a[Arial 9 v50]bcd[Arial 10]ef",
              "[Arial 10]abcdef", "[Arial 10]a[Arial 10 b v50]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 i v50]bcd[Arial 10]ef",
              "[Arial 10]a[Arial 10 u v50]bcd[Arial 10]ef", "[Arial 10]abcdef",
              "[Arial 10]abcdef"}},
            {"leer",
             {"[Arial 10]abc[Arial 11]X[Arial 10]def", "[Arial 10]abc[Arial 9]X[Arial 10]def",
              "[Arial 10]abcXdef", "[Arial 10]abc[Arial 10 b]X[Arial 10]def",
              "[Arial 10]abc[Arial 10 i]X[Arial 10]def", "[Arial 10]abc[Arial 10 u]X[Arial 10]def",
              "[Arial 10]abc[Arial 10 ^50]X[Arial 10]def",
              "[Arial 10]abc[Arial 10 v50]X[Arial 10]def"}},
        };
        // One row per state and command, named for example fett, 9.
        for (const Zeile& z : zeilen) {
            for (size_t i = 0; i < std::size(befehle); ++i)
                QTest::addRow("%s, %d", z.zustand, befehle[i])
                    << QString::fromUtf8(z.zustand) << befehle[i]
                    << QString::fromUtf8(z.erwartet[i]);
        }
    }
    void befehlAufAuswahl() {
        QFETCH(QString, zustand);
        QFETCH(int, befehl);
        QFETCH(QString, erwartet);
        Lauf l;
        QVERIFY(l.Starten());
        Richtextfeld& r = *l.haupt->rtf[0];
        Vorbereiten(r, zustand);
        // The editing index is checked before the command; nichtImTextfeld expects 0 once a text
        // box has the focus.
        QCOMPARE(l.haupt->editor().bearbeitungsIndex(), 11);
        // The formatting done in Vorbereiten must not mark the card changed, so any change seen
        // afterwards comes from the command.
        QVERIFY(!l.p->kartei.karteGeaendert);

        Befehl(l, QStringLiteral("mnuFormat%1").arg(befehl))->trigger();
        const bool leer = zustand == u"leer";
        // With a selection the card counts as changed; with only a caret it does not, because the
        // text is untouched until something is typed.
        QCOMPARE(l.p->kartei.karteGeaendert, !leer);
        QVERIFY(!l.p->befehl.beschaeftigt);
        if (leer) {
            // The typed X then carries the format the command chose.
            QCOMPARE(Abbild(*r.document()), QStringLiteral("[Arial 10]abcdef"));
            QTest::keyClicks(&r, QStringLiteral("X"));
        } else {
            // The selection must come through the command unchanged.
            QCOMPARE(r.selStart(), 1);
            QCOMPARE(r.selLength(), 3);
        }
        QCOMPARE(Abbild(*r.document()), erwartet);
        // No message box may have been shown.
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // At the limits the size stays; 10.5 points go to 12 and 4.5 to 4.
    void groesseGrenzen_data() {
        QTest::addColumn<double>("vorher");
        QTest::addColumn<int>("befehl");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("30 plus") << 30.0 << 4 << "[Arial 30]abcdef";
        // 30 is the upper limit and 4 the lower, the same range as the size menu; 29 plus reaches
        // 30 and 5 minus reaches 4.
        QTest::newRow("29 plus") << 29.0 << 4 << "[Arial 30]abcdef";
        QTest::newRow("10.5 plus") << 10.5 << 4 << "[Arial 12]abcdef";
        QTest::newRow("4 minus") << 4.0 << 5 << "[Arial 4]abcdef";
        QTest::newRow("4.5 minus") << 4.5 << 5 << "[Arial 4]abcdef";
        QTest::newRow("5 minus") << 5.0 << 5 << "[Arial 4]abcdef";
    }
    void groesseGrenzen() {
        QFETCH(double, vorher);
        QFETCH(int, befehl);
        QFETCH(QString, erwartet);
        Lauf l;
        QVERIFY(l.Starten());
        // Uses the second rich-text field and selects all six characters, so the whole text takes
        // the starting size.
        Richtextfeld& r = *l.haupt->rtf[1];
        r.setFocus();
        r.setText(QStringLiteral("abcdef"));
        r.setSelStart(0);
        r.setSelLength(6);
        r.setSelFontSize(vorher);
        Befehl(l, QStringLiteral("mnuFormat%1").arg(befehl))->trigger();
        QCOMPARE(Abbild(*r.document()), erwartet);
    }

    // A change typed before a formatting command with nothing selected is
    // still saved when the card is left.
    void offeneAenderungBleibt() {
        Lauf l;
        QVERIFY(l.Starten());
        Richtextfeld& r = *l.haupt->rtf[0];
        r.setFocus();
        // Position 9 is right after Kapitel A, the text this field holds, so the ! is appended to
        // it.
        r.setSelStart(9);
        QTest::keyClicks(&r, QStringLiteral("!"));
        QVERIFY(l.p->kartei.karteGeaendert);
        // Ctrl+F with no selection only sets bold for the next typed text and must not clear the
        // pending change.
        QTest::keyClick(&r, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(l.p->kartei.karteGeaendert);
        QTest::keyClick(&r, Qt::Key_F4);
        // The first value of card 1 is saved with the ! and ends in CR LF.
        QCOMPARE(l.karte(1).value(0).toString(), QStringLiteral("Kapitel A!\r\n"));
    }

    // The size items set the base font of the whole field, whatever is
    // selected; the colour items the selection's colour. The card counts
    // as changed when something is selected.
    void groesseUndFarbe() {
        Lauf l;
        QVERIFY(l.Starten());
        Richtextfeld& r = *l.haupt->rtf[0];
        Vorbereiten(r, QStringLiteral("teilweise fett"));
        // mnuSize8 is the ninth size item, counting from 4, which is 12 points. Every run becomes
        // 12 while bold stays on bc.
        Befehl(l, QStringLiteral("mnuSize8"))->trigger();
        QCOMPARE(Abbild(*r.document()), QStringLiteral("[Arial 12]a[Arial 12 b]bc[Arial 12]def"));
        QCOMPARE(r.schriftGroesse(), 12.0);
        QVERIFY(l.p->kartei.karteGeaendert);

        // Only bcd gets the colour #ff0000 of index 5; a and ef stay without colour.
        Befehl(l, QStringLiteral("mnuColor5"))->trigger();
        QCOMPARE(
            Abbild(*r.document()),
            QStringLiteral("[Arial 12]a[Arial 12 b #ff0000]bc[Arial 12 #ff0000]d[Arial 12]ef"));

        // Reset so that the checks below see only what happens with no selection.
        l.p->kartei.karteGeaendert = false;
        r.setSelLength(0);
        // mnuSize0, the first item at 4 points, still resizes the whole field with nothing
        // selected. Neither it nor mnuColor1 marks the card changed.
        Befehl(l, QStringLiteral("mnuSize0"))->trigger();
        QCOMPARE(Abbild(*r.document()),
                 QStringLiteral("[Arial 4]a[Arial 4 b #ff0000]bc[Arial 4 #ff0000]d[Arial 4]ef"));
        Befehl(l, QStringLiteral("mnuColor1"))->trigger();
        QVERIFY(!l.p->kartei.karteGeaendert);
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // On a plain text box the items of the menu say so before the gate; a
    // size says so after it; a colour does nothing.
    void nichtImTextfeld_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QStringList>("texte");
        // The same commands as befehlAufAuswahl, plus 0, which opens the font panel.
        for (int i : {0, 4, 5, 7, 9, 10, 11, 13, 14})
            QTest::addRow("mnuFormat%d", i)
                << QStringLiteral("mnuFormat%1").arg(i) << QStringList{kNurRtf};
        QTest::newRow("mnuSize8") << "mnuSize8" << QStringList{kNurRtf};
        // A colour item shows no message at all.
        QTest::newRow("mnuColor5") << "mnuColor5" << QStringList{};
    }
    void nichtImTextfeld() {
        QFETCH(QString, befehl);
        QFETCH(QStringList, texte);
        Lauf l;
        QVERIFY(l.Starten());
        Richtextfeld& r = *l.haupt->rtf[0];
        const QString vorher = Abbild(*r.document());
        // Everything in the rich-text field is selected before the focus moves to a text box, so a
        // command acting on that field would show up in Abbild.
        r.selectAll();
        l.haupt->txt[0]->setFocus();
        // Editing index 0 confirms that the text box is now the field being edited.
        QCOMPARE(l.haupt->editor().bearbeitungsIndex(), 0);
        Befehl(l, befehl)->trigger();
        QCOMPARE(l.t.dialoge.texte(), texte);
        QCOMPARE(Abbild(*r.document()), vorher);
        QVERIFY(!l.p->befehl.beschaeftigt);
        // The font panel's window must not have opened.
        QVERIFY(!l.meldungen->isVisible());
    }

    // The font panel opens with what the selection is, and "OK" sets the
    // base font of the field and the selection's attributes: a 20-point
    // sample raised lies at y = 80 and raises the selection by 100 twips;
    // opened again, the panel shows "Hochgestellt".
    void schriftpanel() {
        Lauf l;
        QVERIFY(l.Starten());
        Richtextfeld& r = *l.haupt->rtf[0];
        Vorbereiten(r, QStringLiteral("fett"));
        // bcd gets colour 5, which the panel must read back.
        r.setSelColor(Farbwert(5));
        // Ctrl+S opens the panel pic3 inside the meldungen window.
        QTest::keyClick(&r, Qt::Key_S, Qt::ControlModifier);
        auto* panel = l.panel<Schriftpanel>("pic3");
        QVERIFY(panel && panel->isVisible());
        QVERIFY(l.meldungen->isVisible());
        QCOMPARE(l.meldungen->windowTitle(),
                 QStringLiteral("Merkwerk: Schriftarten und -attribute"));
        QVERIFY(!l.p->kartei.karteGeaendert);
        QVERIFY(!l.p->befehl.beschaeftigt);
        QCOMPARE(panel->cboFontname->currentText(), QStringLiteral("Arial"));
        QCOMPARE(panel->cboFontsize->currentText(), QStringLiteral("10"));
        QCOMPARE(panel->cboFontColor->currentIndex(), 5);
        QVERIFY(panel->chkAttribute[Schriftpanel::Fett]->isChecked());
        QVERIFY(!panel->chkAttribute[Schriftpanel::Hochgestellt]->isChecked());

        // These settings are chosen before OK; the preview position reflects the size and the
        // raise.
        panel->cboFontsize->setCurrentText(QStringLiteral("20"));
        QTest::mouseClick(panel->chkAttribute[Schriftpanel::Hochgestellt], Qt::LeftButton);
        QTest::mouseClick(panel->chkAttribute[Schriftpanel::Kursiv], Qt::LeftButton);
        panel->cboFontColor->setCurrentIndex(2);
        QCOMPARE(panel->vorschauY(), 80);
        // cmdFont[1] is OK. All runs become 20 points, and bcd gets bold, italic, a raise of 100
        // and colour 2.
        QTest::mouseClick(panel->cmdFont[1], Qt::LeftButton);
        QVERIFY(!l.meldungen->isVisible());
        // mid(1) drops the leading # of the colour name to match how Abbild writes colours.
        QCOMPARE(Abbild(*r.document()),
                 QStringLiteral("[Arial 20]a[Arial 20 b i ^100 #%1]bcd[Arial 20]ef")
                     .arg(QColor(FarbeRgb(2)).name().mid(1)));
        QCOMPARE(r.selStart(), 1);
        QCOMPARE(r.selLength(), 3);
        QVERIFY(l.p->kartei.karteGeaendert);

        // Opened again: the raised text ticks "Hochgestellt"; "Abbrechen"
        // changes nothing but still marks the card changed.
        l.p->kartei.karteGeaendert = false;
        const QString vorher = Abbild(*r.document());
        // mnuFormat0 opens the same panel as Ctrl+S.
        l.haupt->befehl(QStringLiteral("mnuFormat0"))->trigger();
        QVERIFY(panel->isVisible());
        QVERIFY(panel->chkAttribute[Schriftpanel::Hochgestellt]->isChecked());
        QCOMPARE(panel->cboFontsize->currentText(), QStringLiteral("20"));
        QCOMPARE(panel->vorschauY(), 80);
        panel->cboFontsize->setCurrentText(QStringLiteral("8"));
        // cmdFont[0] is Abbrechen, so the 8 typed into the size box is discarded.
        QTest::mouseClick(panel->cmdFont[0], Qt::LeftButton);
        QVERIFY(!l.meldungen->isVisible());
        QCOMPARE(Abbild(*r.document()), vorher);
        QVERIFY(l.p->kartei.karteGeaendert);
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    // Another window takes the activation: the panel hides and applies
    // nothing, and a change typed before it opened is still saved.
    void schriftpanelAktivierungsverlust_data() {
        QTest::addColumn<bool>("getippt");
        QTest::newRow("Änderung offen") << true;
        QTest::newRow("nichts geändert") << false;
    }
    void schriftpanelAktivierungsverlust() {
        QFETCH(bool, getippt);
        Lauf l;
        QVERIFY(l.Starten());
        // The main window is shown and exposed so it can take the activation back from the panel's
        // window.
        l.haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(l.haupt.get()));
        Richtextfeld& r = *l.haupt->rtf[0];
        r.setFocus();
        r.setSelStart(9);
        // Only the row Änderung offen types the !, which leaves a change pending before the panel
        // opens.
        if (getippt) QTest::keyClicks(&r, QStringLiteral("!"));
        const QString vorher = Abbild(*r.document());
        r.selectAll();
        QTest::keyClick(&r, Qt::Key_S, Qt::ControlModifier);
        auto* panel = l.panel<Schriftpanel>("pic3");
        QVERIFY(QTest::qWaitForWindowActive(l.meldungen.get()));
        // The flag reads false while the panel is open, even after typing. Once the panel hides,
        // it reads true again in the typed row.
        QVERIFY(!l.p->kartei.karteGeaendert);
        panel->cboFontsize->setCurrentText(QStringLiteral("20"));
        // Activating the main window takes the activation from the panel, which hides without
        // applying the 20.
        l.haupt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(l.haupt.get()));
        // QTRY_VERIFY waits, because the hide follows the activation change.
        QTRY_VERIFY(!l.meldungen->isVisible());
        QCOMPARE(Abbild(*r.document()), vorher);
        QCOMPARE(l.p->kartei.karteGeaendert, getippt);
        // F4 leaves the card. Without typing, the stored text stays Kapitel A with no CR LF.
        QTest::keyClick(&r, Qt::Key_F4);
        QCOMPARE(l.karte(1).value(0).toString(),
                 getippt ? QStringLiteral("Kapitel A!\r\n") : QStringLiteral("Kapitel A"));
    }

    // The shortcuts reach the command from the rich-text field; in test
    // mode the gate refuses.
    void tastenUndTor() {
        Lauf l;
        QVERIFY(l.Starten());
        Richtextfeld& r = *l.haupt->rtf[0];
        Vorbereiten(r, QStringLiteral("einfach"));
        // The shortcuts are pressed in turn and their formats add up on bcd: F bold, K italic, U
        // underline, H raise, P one point more, Q one point less, and T, which clears the raise
        // instead of lowering.
        const std::pair<Qt::Key, const char*> tasten[] = {
            {Qt::Key_F, "10 b"},         {Qt::Key_K, "10 b i"},       {Qt::Key_U, "10 b i u"},
            {Qt::Key_H, "10 b i u ^50"}, {Qt::Key_P, "11 b i u ^50"}, {Qt::Key_Q, "10 b i u ^50"},
            {Qt::Key_T, "10 b i u"}};
        for (const auto& [taste, format] : tasten) {
            QTest::keyClick(&r, taste, Qt::ControlModifier);
            QCOMPARE(Abbild(*r.document()),
                     QStringLiteral("[Arial 10]a[Arial %1]bcd[Arial 10]ef").arg(format));
        }
        // Ctrl+O removes every attribute, leaving plain Arial 10.
        QTest::keyClick(&r, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Abbild(*r.document()), QStringLiteral("[Arial 10]abcdef"));

        // In test mode the shortcut is refused with a message, and the text stays plain.
        l.p->test = Testmodus::Begriff;
        QTest::keyClick(&r, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(l.t.dialoge.texte(), QStringList{"Bitte zuvor Testmodus ausschalten!"});
        QCOMPARE(Abbild(*r.document()), QStringLiteral("[Arial 10]abcdef"));
    }

    // Help has the pages on formatting, the font panel and the tips.
    void hilfe() {
        Lauf l;
        QVERIFY(l.Starten());
        l.haupt->befehl(QStringLiteral("mnuHilfe"))->trigger();
        QTextBrowser* hilfe = nullptr;
        // The help browser is a top-level widget, found by its object name hilfe.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"hilfe") hilfe = qobject_cast<QTextBrowser*>(w);
        }
        QVERIFY(hilfe && hilfe->isVisible());
        const QString text = hilfe->toPlainText();
        for (const char* titel :
             {"Text formatieren (Menü „Format“)", "Schriftarten und -attribute (Strg+S)",
              "Tipps zu den Schaltflächen"})
            QVERIFY2(text.contains(QString::fromUtf8(titel)), titel);
        delete hilfe;
    }

    // The menu as it stands, with the size captions and colour names.
    void menue() {
        Lauf l;
        QVERIFY(l.Starten());
        auto* format = l.haupt->findChild<QMenu*>(QStringLiteral("mnuFormat"));
        QVERIFY(format);
        QCOMPARE(format->title(), QStringLiteral("&Format"));
        QStringList eintraege;
        // Each entry becomes its text, a blank and its shortcut, or - for a separator; items
        // without a shortcut therefore end in a blank.
        for (QAction* a : format->actions()) {
            eintraege << (a->isSeparator() ? QStringLiteral("-")
                                           : a->text() + u' ' + a->shortcut().toString());
        }
        QCOMPARE(eintraege, QStringList({"&Schriftformatierungen... Ctrl+S", "Schrift&grösse ",
                                         "Schrift&farbe ", "-", "Grösse &plus 1 Punkt Ctrl+P",
                                         "Grösse &minus 1 Punkt Ctrl+Q", "-",
                                         "&Ohne Attribute (Standard) Ctrl+O", "-", "&Fett Ctrl+F",
                                         "&Kursiv Ctrl+K", "&Unterstrichen Ctrl+U", "-",
                                         "&Hochgestellt Ctrl+H", "&Tiefgestellt Ctrl+T"}));
        QStringList groessen;
        // actions()[1] and actions()[2] are the size and colour submenus, the second and third
        // entries.
        for (QAction* a : format->actions()[1]->menu()->actions())
            groessen << a->text();
        // 27 sizes from 4 to 30; only 6 to 15 carry an accelerator on a digit.
        QCOMPARE(groessen,
                 QStringList({"4",   "5",   "&6",  "&7", "&8", "&9", "1&0", "1&1", "1&2",
                              "1&3", "1&4", "1&5", "16", "17", "18", "19",  "20",  "21",
                              "22",  "23",  "24",  "25", "26", "27", "28",  "29",  "30"}));
        QStringList farben;
        for (QAction* a : format->actions()[2]->menu()->actions())
            farben << a->text();
        // 16 colours, from Schwarz to Hellgrau.
        QCOMPARE(farben.size(), 16);
        QCOMPARE(farben.first(), QStringLiteral("Schwarz"));
        QCOMPARE(farben.last(), QStringLiteral("Hellgrau"));
    }

    // Opening the menu marks the base size, the colour where the selection
    // begins, and what the whole selection is; on a text box nothing.
    void markierung() {
        Lauf l;
        QVERIFY(l.Starten());
        auto* format = l.haupt->findChild<QMenu*>(QStringLiteral("mnuFormat"));
        auto* befehle = l.haupt->findChild<Formatbefehle*>(QStringLiteral("formatbefehle"));
        QVERIFY(format && befehle);
        Richtextfeld& r = *l.haupt->rtf[0];
        Vorbereiten(r, QStringLiteral("einfach"));
        // The base size of the whole field becomes 14.
        r.setSchriftGroesse(14);
        r.setSelStart(1);
        r.setSelLength(1);
        // Only b gets colour 5, so the colour that gets marked is the one where the selection
        // begins.
        r.setSelColor(Farbwert(5));
        r.setSelStart(1);
        r.setSelLength(3);
        // bcd is made bold and lowered by 50.
        r.setSelBold(true);
        r.setSelCharOffset(-50);
        r.setSelLength(0);
        r.setSelStart(1);
        r.setSelLength(3);

        // Collects the checked actions of the main window whose names are mnuFormat, mnuSize or
        // mnuColor followed by a number, sorted by name.
        auto markiert = [&] {
            const QRegularExpression formatbefehl(QStringLiteral("^mnu(Format|Size|Color)\\d+$"));
            QStringList namen;
            for (QAction* a : l.haupt->actions()) {
                if (a->isChecked() && formatbefehl.match(a->objectName()).hasMatch())
                    namen << a->objectName();
            }
            namen.sort();
            return namen;
        };
        // aboutToShow is emitted directly, as opening the menu would do, so the marks are set
        // without showing the menu.
        Q_EMIT format->aboutToShow();
        // mnuSize10 is 14 points (4 plus 10). mnuColor5 is the colour of b, even though c and d
        // have none. mnuFormat9 and mnuFormat14 stand for bold and lowered.
        QCOMPARE(markiert(), QStringList({"mnuColor5", "mnuFormat14", "mnuFormat9", "mnuSize10"}));
        QCOMPARE(r.selStart(), 1);
        QCOMPARE(r.selLength(), 3);

        // With a text box focused, no format item stays checked.
        l.haupt->txt[1]->setFocus();
        Q_EMIT format->aboutToShow();
        QCOMPARE(markiert(), QStringList());
    }
};

QTEST_MAIN(TestFormatbefehle)
#include "tst_formatbefehle.moc"
