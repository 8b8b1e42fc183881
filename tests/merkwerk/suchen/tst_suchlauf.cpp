// Search and replace runs in the real main window on a small card file.

#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/frmsuchen.h"
#include "merkwerk/karteneditor.h"
#include "merkwerk/programm.h"
#include "plattform/richtextfeld.h"
#include "testsupport/programmlauf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Entry i holds card i; "haus" is in the terms of 1, 3, 5 and 7.
const std::vector<FixtureKarte> kKarten = {
    {"Haus", 1, "Wohnung"}, {"Garten", 1, "Beet"}, {"Haustür", 2, "Eingang"}, {"Dach", 2, "oben"},
    {"Rathaus", 1, "Amt"},  {"Baum", 1, "Holz"},   {"Hausbau", 1, "Bau"},
};

const QString kWeiter = QStringLiteral("Nach nächstem Text/Wert suchen?");
const QString kKeine = QStringLiteral("Keine (weiteren) Datensätze gefunden!");
const QString kUngueltig = QStringLiteral("Ungültige Suchbedingung!");
const QString kAbbrechen = QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?");

// Answers through the scripted dialogs and notes, for every question, the
// entry whose card the window shows at that moment.
class Beobachter : public Dialoge {
  public:
    explicit Beobachter(SkriptDialoge& s) : m_s(s) {}
    Knopf Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol, int standardKnopf,
                    const QString& titel) override {
        if (knoepfe != Knoepfe::OK && zustand) gesehen << zustand();
        return m_s.Nachricht(text, knoepfe, symbol, standardKnopf, titel);
    }
    std::optional<QString> Eingabe(const QString& text, const QString& titel,
                                   const QString& vorgabe) override {
        return m_s.Eingabe(text, titel, vorgabe);
    }
    std::function<QString()> zustand;
    QStringList gesehen;

  private:
    SkriptDialoge& m_s;
};

// A clock whose waits end at once and which does something on the n-th
// time it lets events run.
class AktionsUhr : public Uhr {
  public:
    qint64 Sekunden() override { return ++m_sekunden; }
    void EreignisseVerarbeiten() override {
        if (++m_aufrufe == bei && aktion) aktion();
    }
    int bei = 0;
    std::function<void()> aktion;

  private:
    qint64 m_sekunden = 0;
    int m_aufrufe = 0;
};

struct Lauf : Programmlauf {
    Beobachter beobachter{t.dialoge};
    frmSuchen* dlg = nullptr;

    Lauf() : Programmlauf(kKarten) {}

    bool Starten() {
        if (!Programmlauf::Starten()) return false;
        Dienste d = dienste();
        d.dialoge = &beobachter;
        DiensteSetzen(d);
        beobachter.zustand = [this] {
            return QStringLiteral("%1 %2").arg(aktuell()).arg(haupt->rtf[0]->text());
        };
        dlg = haupt->findChild<frmSuchen*>(QStringLiteral("frmSuchen"));
        return dlg != nullptr;
    }

    // The field that last had the focus decides what is searched.
    void Feld(QWidget* w) {
        Aktivieren(haupt.get());
        w->setFocus();
    }
    void Oeffnen(bool ersetzen) {
        haupt->befehl(ersetzen ? QStringLiteral("mnuErsetzen") : QStringLiteral("mnuSuchen"))
            ->trigger();
    }
    void Gehe(int eintrag) { ListeFuellen(haupt->baum(), eintrag, 0); }
    int aktuell() { return AktuellerEintrag(haupt->baum()); }
    QString Begriff(int nr) {
        Tabelle& k = *p->kartei.karten;
        k.Seek(nr);
        return k.Wert(QStringLiteral("Begriff")).toString();
    }
    QStringList Begriffe() {
        QStringList b;
        for (int i = 1; i <= int(kKarten.size()); ++i)
            b << Begriff(i);
        return b;
    }
    QStringList texte() const { return t.dialoge.texte(); }
};

QStringList Gesehen(const QList<int>& eintraege) {
    QStringList g;
    for (int e : eintraege)
        g << QStringLiteral("%1 %2").arg(e).arg(kKarten[e - 1].begriff);
    return g;
}

} // namespace

class TstSuchlauf : public QObject {
    Q_OBJECT
  private slots:
    void suchen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sinkend");
        QTest::addColumn<bool>("alleFelder");
        QTest::addColumn<QList<bool>>("antworten");
        QTest::addColumn<QList<int>>("gefunden");
        QTest::addColumn<bool>("keineWeiteren");
        using A = QList<bool>;
        using L = QList<int>;
        // The run starts at entry 6, yet ascending begins with card 1.
        QTest::newRow("aufsteigend")
            << "haus" << false << false << A{true, true, true, true} << L{1, 3, 5, 7} << true;
        QTest::newRow("sinkend") << "haus" << true << false << A{true, true, true, true}
                                 << L{7, 5, 3, 1} << true;
        QTest::newRow("nein laesst die karte stehen")
            << "haus" << false << false << A{true, false} << L{1, 3} << false;
        QTest::newRow("alle felder") << "AMT" << false << true << A{true} << L{5} << true;
    }

    void suchen() {
        QFETCH(QString, text);
        QFETCH(bool, sinkend);
        QFETCH(bool, alleFelder);
        QFETCH(QList<bool>, antworten);
        QFETCH(QList<int>, gefunden);
        QFETCH(bool, keineWeiteren);
        Lauf l;
        QVERIFY(l.Starten());
        l.Gehe(6);
        l.Feld(l.haupt->lst);
        l.Oeffnen(false);
        QVERIFY(l.dlg->isVisible());
        QCOMPARE(l.dlg->windowTitle(), QStringLiteral("Suchen in Feld 'Begriff'"));
        l.dlg->optRichtung[sinkend ? 2 : 1]->click();
        if (alleFelder) l.dlg->optFelder[1]->click();
        l.dlg->txtSuchen->setText(text);
        for (bool ja : antworten)
            l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        QTest::keyClick(l.dlg->txtSuchen, Qt::Key_Return);

        QCOMPARE(l.beobachter.gesehen, Gesehen(gefunden));
        QStringList erwartet(antworten.size(), kWeiter);
        if (keineWeiteren) erwartet << kKeine;
        QCOMPARE(l.texte(), erwartet);
        // The last card shown stays shown; nothing was written.
        QCOMPARE(l.aktuell(), gefunden.last());
        QCOMPARE(l.haupt->rtf[0]->text(), kKarten[gefunden.last() - 1].begriff);
        QVERIFY(!l.dlg->isVisible());
        QVERIFY(!l.p->befehl.beschaeftigt);
        QVERIFY(!l.dlg->laeuft());
        QCOMPARE(l.Begriffe().first(), QStringLiteral("Haus"));
    }

    // The only match lies outside the current branch.
    void bereichAktuellerAst() {
        Lauf l;
        QVERIFY(l.Starten());
        l.Gehe(2);
        l.Feld(l.haupt->lst);
        l.Oeffnen(false);
        l.dlg->optBereich[3]->click();
        l.dlg->txtSuchen->setText(QStringLiteral("rat"));
        l.dlg->cmdSuchen[1]->click();
        QCOMPARE(l.texte(), QStringList{kKeine});
        QCOMPARE(l.aktuell(), 2);
        QCOMPARE(l.haupt->rtf[0]->text(), QStringLiteral("Garten"));

        // Within the branch the match is found; the range is the shared one.
        l.t.dialoge.leeren();
        l.Oeffnen(false);
        QVERIFY(l.dlg->optBereich[3]->isChecked());
        QCOMPARE(l.haupt->baum().liste.bereich, Bereich::AktuellerAst);
        l.dlg->txtSuchen->setText(QStringLiteral("haus"));
        l.t.dialoge.Antwort(Knopf::Ja);
        l.dlg->cmdSuchen[1]->click();
        QCOMPARE(l.beobachter.gesehen, Gesehen({3}));
        QCOMPARE(l.texte(), (QStringList{kWeiter, kKeine}));
    }

    // Yes replaces, No passes, Cancel stops at the card it shows.
    void ersetzenMitBestaetigung() {
        Lauf l;
        QVERIFY(l.Starten());
        l.Feld(l.haupt->lst);
        l.Oeffnen(true);
        QCOMPARE(l.dlg->windowTitle(), QStringLiteral("Ersetzen in Feld 'Begriff'"));
        l.dlg->txtSuchen->setText(QStringLiteral("HAUS"));
        l.dlg->txtErsetzen->setText(QStringLiteral("Maus"));
        l.t.dialoge.Antwort(Knopf::Ja);
        l.t.dialoge.Antwort(Knopf::Nein);
        l.t.dialoge.Antwort(Knopf::Abbrechen);
        l.dlg->cmdSuchen[1]->click();

        QCOMPARE(l.texte(), QStringList(3, QStringLiteral("In Feld 'Begriff' Wert 'HAUS' durch "
                                                          "'Maus' ersetzen?")));
        QCOMPARE(l.t.dialoge.eintraege()[0].knoepfe, Knoepfe::JaNeinAbbrechen);
        QCOMPARE(l.t.dialoge.eintraege()[0].standardKnopf, 0);
        QCOMPARE(l.beobachter.gesehen, Gesehen({1, 3, 5}));
        QCOMPARE(l.Begriffe(),
                 (QStringList{"Maus", "Garten", "Haustür", "Dach", "Rathaus", "Baum", "Hausbau"}));
        QCOMPARE(l.aktuell(), 5);
        QCOMPARE(l.haupt->rtf[0]->text(), QStringLiteral("Rathaus"));
        QVERIFY(!l.p->befehl.beschaeftigt);
        // The list shows the new term.
        l.Gehe(1);
        QCOMPARE(l.haupt->lst->item(0)->text().trimmed(), QStringLiteral("Maus"));
    }

    // Without confirmation each card shows for a moment and is replaced;
    // a click into the main window (the dialog hides) or "Abbrechen" stops.
    // A hidden dialog is noticed when the next card has been shown.
    void ersetzenOhneBestaetigung_data() {
        QTest::addColumn<QString>("eingriff");
        QTest::addColumn<QList<int>>("ersetzt");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<int>("zuletzt");
        using L = QList<int>;
        QTest::newRow("dialog verborgen") << "verbergen" << L{1, 3} << QStringList{} << 5;
        QTest::newRow("abbrechen ja") << "abbrechen ja" << L{1, 3} << QStringList{kAbbrechen} << 3;
        QTest::newRow("abbrechen nein")
            << "abbrechen nein" << L{1, 3, 5, 7} << QStringList{kAbbrechen} << 7;
        QTest::newRow("bis zum ende") << "" << L{1, 3, 5, 7} << QStringList{} << 7;
    }

    void ersetzenOhneBestaetigung() {
        QFETCH(QString, eingriff);
        QFETCH(QList<int>, ersetzt);
        QFETCH(QStringList, texte);
        QFETCH(int, zuletzt);
        Lauf l;
        QVERIFY(l.Starten());
        l.Feld(l.haupt->lst);
        l.Oeffnen(true);
        l.dlg->txtSuchen->setText(QStringLiteral("haus"));
        l.dlg->txtErsetzen->setText(QStringLiteral("Zelt"));
        l.dlg->chkErsetzen->click();

        // The wait before the second replacement is where the user acts.
        AktionsUhr uhr;
        uhr.bei = 3;
        if (eingriff == QLatin1String("verbergen")) {
            uhr.aktion = [&] { l.dlg->hide(); };
        } else if (eingriff.startsWith(QLatin1String("abbrechen"))) {
            uhr.aktion = [&] { l.dlg->cmdSuchen[0]->click(); };
            l.t.dialoge.Antwort(eingriff.endsWith(QLatin1String("ja")) ? Knopf::Ja : Knopf::Nein);
        }
        Dienste d = dienste();
        d.uhr = &uhr;
        DiensteSetzen(d);
        l.dlg->cmdSuchen[1]->click();

        QStringList begriffe;
        for (int i = 0; i < int(kKarten.size()); ++i) {
            const QString b = kKarten[i].begriff;
            begriffe << (ersetzt.contains(i + 1)
                             ? QString(b).replace(QStringLiteral("Haus"), QStringLiteral("Zelt"),
                                                  Qt::CaseInsensitive)
                             : b);
        }
        QCOMPARE(l.Begriffe(), begriffe);
        QCOMPARE(l.texte(), texte);
        QCOMPARE(l.aktuell(), zuletzt);
        QCOMPARE(l.haupt->rtf[0]->text(), begriffe[zuletzt - 1]);
        QVERIFY(!l.dlg->isVisible());
        QVERIFY(!l.p->befehl.beschaeftigt);
    }

    // A replacement the field cannot take goes to the error handler; the
    // card stays as it was and the run goes on.
    void ersatzAbgelehnt() {
        Lauf l;
        QVERIFY(l.Starten());
        l.Feld(l.haupt->lst);
        l.Oeffnen(true);
        l.dlg->txtSuchen->setText(QStringLiteral("rathaus"));
        l.dlg->txtErsetzen->setText(QString(130, u'x'));
        l.t.dialoge.Antwort(Knopf::Ja);
        l.t.dialoge.Antwort(Knopf::Ignorieren);
        l.dlg->cmdSuchen[1]->click();
        const QStringList t = l.texte();
        QCOMPARE(t.size(), 3);
        QVERIFY2(t[1].startsWith(QStringLiteral("Error in Module: 4_143\r\nError-Code: ")),
                 qPrintable(t[1]));
        QCOMPARE(t[2], kKeine);
        QCOMPARE(l.Begriff(5), QStringLiteral("Rathaus"));
        QCOMPARE(l.haupt->rtf[0]->text(), QStringLiteral("Rathaus"));
    }

    void ohneBedingung() {
        Lauf l;
        QVERIFY(l.Starten());
        l.Feld(l.haupt->lst);
        l.Oeffnen(false);
        // Enter with an empty search text does nothing at all.
        QTest::keyClick(l.dlg->txtSuchen, Qt::Key_Return);
        QVERIFY(l.texte().isEmpty());
        QVERIFY(l.dlg->isVisible());
        QVERIFY(l.dlg->cmdSuchen[1]->isVisible());
        // "Starten" runs and is refused.
        l.dlg->cmdSuchen[1]->click();
        QCOMPARE(l.texte(), QStringList{kUngueltig});
        QVERIFY(!l.dlg->isVisible());
        QVERIFY(!l.p->befehl.beschaeftigt);

        // A word that is no yes/no word gives no condition either.
        l.t.dialoge.leeren();
        l.Feld(l.haupt->chk[1]);
        l.Oeffnen(false);
        QCOMPARE(l.dlg->windowTitle(), QStringLiteral("Suchen in Feld 'Markiert'"));
        l.dlg->txtSuchen->setText(QStringLiteral("vielleicht"));
        l.dlg->cmdSuchen[1]->click();
        QCOMPARE(l.texte(), QStringList{kUngueltig});
    }

    void dialog() {
        Lauf l;
        QVERIFY(l.Starten());
        // Replacing the key is refused; searching it is not.
        l.Feld(l.haupt->txt[4]);
        l.Oeffnen(true);
        QCOMPARE(l.texte(), QStringList{QStringLiteral(
                                "Mit dem Feld 'Laufnummer' ist kein 'Suchen/Ersetzen' möglich!")});
        QVERIFY(!l.dlg->isVisible());
        QVERIFY(!l.p->befehl.beschaeftigt);
        QVERIFY(l.haupt->picCmd[9]->isVisible());
        l.haupt->picCmd[9]->click();
        QVERIFY(l.dlg->isVisible());
        QCOMPARE(l.dlg->windowTitle(), QStringLiteral("Suchen in Feld 'Laufnummer'"));
        QVERIFY(!l.dlg->picSuchen[2]->isVisible());
        QVERIFY(!l.dlg->chkErsetzen->isVisible());
        QVERIFY(l.dlg->optFelder[1]->isVisible());
        QVERIFY(!l.p->befehl.beschaeftigt); // the dialog holds no command
        const int hoeheSuchen = l.dlg->height();

        // The settings of one opening come back at the next.
        QVERIFY(l.dlg->optVergleichen[3]->isChecked());
        QVERIFY(l.dlg->optRichtung[1]->isChecked());
        QVERIFY(l.dlg->optBereich[1]->isChecked());
        l.dlg->optVergleichen[1]->click();
        l.dlg->optRichtung[2]->click();
        l.dlg->optFelder[1]->click();
        QCOMPARE(l.dlg->windowTitle(), QStringLiteral("Suchen in allen Feldern"));
        l.dlg->optFelder[0]->click();
        QCOMPARE(l.dlg->windowTitle(), QStringLiteral("Suchen in Feld 'Laufnummer'"));
        l.dlg->optFelder[1]->click();
        l.dlg->txtSuchen->setText(QStringLiteral("x"));
        QTest::keyClick(l.dlg->txtSuchen, Qt::Key_Escape);
        QVERIFY(!l.dlg->isVisible());

        // A click into the main window takes the activation: the dialog hides.
        // On X the dialog counts as active while its owner has the activation;
        // the window system grants it to the dialog only once it is mapped.
        l.Oeffnen(false);
        QTRY_VERIFY(QGuiApplication::focusWindow() == l.dlg->windowHandle());
        Aktivieren(l.haupt.get());
        QTRY_VERIFY(!l.dlg->isVisible());
        l.dlg->hide();

        l.Feld(l.haupt->txt[0]);
        l.Oeffnen(true);
        QCOMPARE(l.dlg->windowTitle(), QStringLiteral("Ersetzen in Feld 'Quelle'"));
        QVERIFY(l.dlg->picSuchen[2]->isVisible());
        QVERIFY(l.dlg->chkErsetzen->isVisible());
        QVERIFY(!l.dlg->optFelder[1]->isVisible());
        QVERIFY(l.dlg->height() > hoeheSuchen);
        QVERIFY(l.dlg->optVergleichen[1]->isChecked());
        QVERIFY(l.dlg->optRichtung[2]->isChecked());
        QVERIFY(l.dlg->optFelder[0]->isChecked());
        QVERIFY(!l.dlg->chkErsetzen->isChecked());
        QVERIFY(l.dlg->txtSuchen->text().isEmpty());
        // Rows follow each other: search text, replacement, options, buttons.
        QVERIFY(l.dlg->picSuchen[2]->y() > l.dlg->picSuchen[1]->y());
        QVERIFY(l.dlg->picSuchen[4]->geometry().bottom() < l.dlg->height());
        // "Abbrechen" outside a run hides the dialog.
        l.dlg->cmdSuchen[0]->click();
        QVERIFY(!l.dlg->isVisible());
        QVERIFY(!l.p->abbruch.gesetzt);
        QVERIFY(l.texte().size() == 1);
    }
};

QTEST_MAIN(TstSuchlauf)
#include "tst_suchlauf.moc"
