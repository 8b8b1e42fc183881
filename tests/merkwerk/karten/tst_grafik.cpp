/*
 * Qt Test cases for pictures on cards. They cover the scaling rule that fits a picture into the
 * definition box, and importing a picture through the file chooser, which copies it into the
 * "grafiken" folder or only names it. They also check replacing a same-named file after a
 * question, which stored Grafik values get displayed, a broken image file, and test mode hiding
 * the picture. Each test prepares files or card rows before l.Starten(), queues dialog answers
 * with l.t.dialoge.Antwort before the action that asks, and then checks the recorded dialog texts,
 * files on disk, the card's Grafik field and which of img or rtf[1] is visible.
 */
#include "testsupport/programmlauf.h"

using Lauf = Programmlauf;

#include "gemeinsam/dateiauswahl.h"
#include "gemeinsam/tooltipp.h"
#include "merkwerk/befehle_karten.h"
#include "merkwerk/bildanzeige.h"
#include "merkwerk/karteneditor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QToolButton>

namespace {

// Key handed to l.karte and KarteAendern for the card that the tests select by the name Kapitel C.
constexpr qint32 kKarteC = 13;
constexpr int kGrafik = 4; // position of the field Grafik

// QVERIFY inside a void helper only returns from this helper on failure, so the calling test runs
// on and fails at its later checks.
void BildSchreiben(const QString& pfad, QSize groesse, const char* format = "BMP") {
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QVERIFY(bild.save(pfad, format));
}

// A missing or unreadable file yields an empty QByteArray rather than an error.
QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Picture and definition share one place and should be exclusive; if both are hidden or both are
// shown, each helper returns false.
bool BildGezeigt(Lauf& l) {
    return !l.haupt->img->isHidden() && l.haupt->rtf[1]->isHidden();
}
bool DefinitionGezeigt(Lauf& l) {
    return l.haupt->img->isHidden() && !l.haupt->rtf[1]->isHidden();
}

// The picture stands at the definition field's corner, fitted to its box
// with the proportions of a picture of that size.
void PruefeEingepasst(Lauf& l, QSize bild) {
    const QRect box = l.haupt->rtf[1]->geometry();
    const QRect r = l.haupt->img->geometry();
    QCOMPARE(r.topLeft(), box.topLeft());
    // BildGroesse gives the box size scaled to the picture's proportions, so the geometry must be
    // recomputed whenever the box changes.
    QCOMPARE(r.size(), BildGroesse(bild, box.size()));
    // At least one side fills the box, e.g. 100x50 in 300x200 becomes 300x150, where the width is
    // the limiting side.
    QVERIFY(r.width() == box.width() || r.height() == box.height());
}

const QString kImportiert = QStringLiteral("Grafik erfolgreich importiert! ");
const QString kKopiert = QStringLiteral(
    "Grafik erfolgreich importiert! Importierte Grafik wurde ins Grafikverzeichnis kopiert!");
const QString kOrdnerFehlt = QStringLiteral("Grafikverzeichnis fehlt! Wollen Sie dieses eröffnen?");

} // namespace

class TestGrafik : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Scale factor is the smaller of box/picture per side, applied to both sides, upward as well:
    // 800x100 into 400x200 gives min(0.5, 2) = 0.5 and so 400x50; 50x400 gives min(8, 0.5) = 0.5
    // and so 25x200.
    void bildGroesse_data() {
        QTest::addColumn<QSize>("bild");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("ergebnis");
        QTest::newRow("vergroessert") << QSize(100, 50) << QSize(300, 200) << QSize(300, 150);
        QTest::newRow("verkleinert breit") << QSize(800, 100) << QSize(400, 200) << QSize(400, 50);
        QTest::newRow("verkleinert hoch") << QSize(50, 400) << QSize(400, 200) << QSize(25, 200);
        QTest::newRow("passt") << QSize(400, 200) << QSize(400, 200) << QSize(400, 200);
    }
    void bildGroesse() {
        QFETCH(QSize, bild);
        QFETCH(QSize, box);
        QFETCH(QSize, ergebnis);
        QCOMPARE(BildGroesse(bild, box), ergebnis);
    }

    // A picture from elsewhere is copied into the new picture folder,
    // named in the card and shown in place of the definition, also after
    // moving away and back and after the layout changes.
    void importAusAnderemOrdner() {
        Lauf l;
        QTemporaryDir quelle;
        BildSchreiben(quelle.filePath(QStringLiteral("hund.bmp")), QSize(40, 20));
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));

        // Toolbar button and Ctrl+G open the same import chooser; the tag is checked to pin its
        // tooltip text.
        QToolButton* knopf = l.haupt->picCmdGrafik;
        QVERIFY(knopf->isVisible());
        QCOMPARE(Tag(*knopf), QStringLiteral("TT:[Grafik aus Datei einbinden (Ctrl+G)]"));
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(l.meldungen->isVisible());
        QCOMPARE(l.meldungen->windowTitle(), QStringLiteral("Importieren einer Grafik"));
        Dateiauswahl& d = Dateiauswahlpanel(*l.haupt);
        QCOMPARE(d.txtDatei->text(), QString());
        QCOMPARE(d.cboFilter->itemText(0), QStringLiteral("BMP-Grafiken (*.bmp)"));
        // Without a picture folder the chooser starts in the program folder.
        QCOMPARE(d.ordner(), QDir::cleanPath(l.dir.path()));

        // Chooser is pointed at the source folder, where the BMP filter lists exactly the one
        // file.
        d.OrdnerSetzen(quelle.path());
        QCOMPARE(d.fil->count(), 1);
        d.fil->setCurrentRow(0);
        // Answer is queued before the click; Ja to the missing-folder question creates the folder.
        l.t.dialoge.Antwort(Knopf::Ja);
        d.cmdDatei[1]->click();
        // Order matters: the folder question comes first, then the success text with the copy
        // note.
        QCOMPARE(l.t.dialoge.texte(), (QStringList{kOrdnerFehlt, kKopiert}));

        const QString kopie = l.pfad(QStringLiteral("grafiken/hund.bmp"));
        QCOMPARE(Inhalt(kopie), Inhalt(quelle.filePath(QStringLiteral("hund.bmp"))));
        // Card stores only the file name, not the source or target path.
        QCOMPARE(l.karte(kKarteC)[kGrafik].toString(), QStringLiteral("hund.bmp"));
        QCOMPARE(l.haupt->txt[2]->text(), QStringLiteral("hund.bmp"));
        QVERIFY(BildGezeigt(l));
        PruefeEingepasst(l, QSize(40, 20));

        // Kapitel D has no picture, so the definition returns; F3 back to Kapitel C shows the
        // picture again.
        l.taste(Qt::Key_F4);
        QCOMPARE(l.begriff(), QStringLiteral("Kapitel D"));
        QVERIFY(DefinitionGezeigt(l));
        l.taste(Qt::Key_F3);
        QVERIFY(BildGezeigt(l));

        l.taste(Qt::Key_Z, Qt::ControlModifier); // list beside the card
        QVERIFY(BildGezeigt(l));
        // After the layout change the box differs, so this proves the fit is redone and not kept
        // from before.
        PruefeEingepasst(l, QSize(40, 20));
    }

    void grafikordnerNichtAnlegen() {
        Lauf l;
        QTemporaryDir quelle;
        BildSchreiben(quelle.filePath(QStringLiteral("hund.bmp")), QSize(40, 20));
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        // Ctrl+G opens the chooser just as the toolbar button does.
        l.taste(Qt::Key_G, Qt::ControlModifier);
        Dateiauswahl& d = Dateiauswahlpanel(*l.haupt);
        d.OrdnerSetzen(quelle.path());
        d.txtDatei->setText(QStringLiteral("hund"));
        // Nein refuses creating the folder; the import then fails with no copy and no field value.
        l.t.dialoge.Antwort(Knopf::Nein);
        // Return in the name box submits just as the open button does.
        QTest::keyClick(d.txtDatei, Qt::Key_Return);
        QCOMPARE(
            l.t.dialoge.texte(),
            (QStringList{kOrdnerFehlt, QStringLiteral("Grafik konnte nicht importiert werden!")}));
        QVERIFY(!QFileInfo::exists(l.pfad(QStringLiteral("grafiken"))));
        QVERIFY(l.karte(kKarteC)[kGrafik].isNull());
        QVERIFY(DefinitionGezeigt(l));
    }

    // A file of the picture folder itself (PNG here) is only named.
    void importAusGrafikordner() {
        Lauf l;
        // Folder exists before the start, so the chooser opens inside it (checked below) and no
        // folder question follows.
        QDir(l.dir.path()).mkdir(QStringLiteral("grafiken"));
        const QString katze = l.pfad(QStringLiteral("grafiken/katze.png"));
        BildSchreiben(katze, QSize(10, 30), "PNG");
        const QByteArray vorher = Inhalt(katze);
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        l.taste(Qt::Key_G, Qt::ControlModifier);
        Dateiauswahl& d = Dateiauswahlpanel(*l.haupt);
        QCOMPARE(d.ordner(), QDir::cleanPath(l.pfad(QStringLiteral("grafiken"))));
        // Filter index 0 is BMP, so the PNG appears only after switching to index 1.
        QCOMPARE(d.fil->count(), 0);
        d.cboFilter->setCurrentIndex(1);
        QCOMPARE(d.fil->count(), 1);
        d.fil->setCurrentRow(0);
        d.cmdDatei[1]->click();
        // Only the short success text appears, without the copy note, since source and target are
        // the same file.
        QCOMPARE(l.t.dialoge.texte(), QStringList{kImportiert});
        QCOMPARE(Inhalt(katze), vorher);
        // QDir::count includes the two dot entries, so 3 means katze.png is the only real file.
        QCOMPARE(QDir(l.pfad(QStringLiteral("grafiken"))).count(), 3u); // ".", ".." and katze.png
        QCOMPARE(l.karte(kKarteC)[kGrafik].toString(), QStringLiteral("katze.png"));
        QVERIFY(BildGezeigt(l));
        PruefeEingepasst(l, QSize(10, 30));

        // The next import offers the card's picture name.
        l.taste(Qt::Key_G, Qt::ControlModifier);
        // Same Dateiauswahl reference d is valid after reopening and holds the card's stored name.
        QCOMPARE(d.txtDatei->text(), QStringLiteral("katze.png"));
    }

    // Another file of the same name in the picture folder is replaced only
    // after the question.
    void gleicherNameVorhanden_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }
    void gleicherNameVorhanden() {
        QFETCH(bool, ja);
        Lauf l;
        QTemporaryDir quelle;
        const QString neu = quelle.filePath(QStringLiteral("hund.bmp"));
        BildSchreiben(neu, QSize(40, 20));
        QDir(l.dir.path()).mkdir(QStringLiteral("grafiken"));
        const QString alt = l.pfad(QStringLiteral("grafiken/hund.bmp"));
        // Existing target holds different content (10x10), so the overwrite can be seen in the
        // bytes.
        BildSchreiben(alt, QSize(10, 10));
        const QByteArray altInhalt = Inhalt(alt);
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        l.taste(Qt::Key_G, Qt::ControlModifier);
        Dateiauswahl& d = Dateiauswahlpanel(*l.haupt);
        d.OrdnerSetzen(quelle.path());
        d.txtDatei->setText(QStringLiteral("hund.bmp"));
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        d.cmdDatei[1]->click();

        const QString frage = QStringLiteral("Datei: '") + alt +
                              QStringLiteral("' existiert bereits! Soll die Datei überschrieben "
                                             "werden?");
        // With Nein only the question is recorded; no success text follows and the card keeps a
        // null Grafik.
        QCOMPARE(l.t.dialoge.texte(), ja ? (QStringList{frage, kKopiert}) : QStringList{frage});
        QCOMPARE(Inhalt(alt), ja ? Inhalt(neu) : altInhalt);
        QCOMPARE(l.karte(kKarteC)[kGrafik].isNull(), !ja);
        QCOMPARE(BildGezeigt(l), ja);
        // Neither answer may leave a temporary ".neu" file beside the target.
        QVERIFY(!QFileInfo::exists(alt + QStringLiteral(".neu")));
    }

    // Only a plain name inside the picture folder is followed; a card file
    // from elsewhere cannot make the program read other files.
    void grafikfeld_data() {
        QTest::addColumn<QString>("grafik"); // "@" stands for the test folder
        QTest::addColumn<bool>("gezeigt");
        QTest::newRow("vorhanden") << "da.bmp" << true;
        QTest::newRow("Datei fehlt") << "weg.bmp" << false;
        // Relative escape to geheim.bmp, which exists one level up in the test folder.
        QTest::newRow("../") << "../geheim.bmp" << false;
        // Joined to the folder with a path function, this would read the file.
        QTest::newRow("absolut") << "@/geheim.bmp" << false;
    }
    void grafikfeld() {
        QFETCH(QString, grafik);
        QFETCH(bool, gezeigt);
        Lauf l;
        QDir(l.dir.path()).mkdir(QStringLiteral("grafiken"));
        BildSchreiben(l.pfad(QStringLiteral("grafiken/da.bmp")), QSize(20, 20));
        BildSchreiben(l.pfad(QStringLiteral("geheim.bmp")), QSize(20, 20));
        // Makes an absolute path to the existing geheim.bmp outside the picture folder.
        grafik.replace(QLatin1Char('@'), l.dir.path());
        KarteAendern(l.pfad(QStringLiteral("merkwerk.mdb")), kKarteC,
                     [&](Tabelle& t) { t.SetzeWert(QStringLiteral("Grafik"), grafik); });
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        // Text field shows the stored value unchanged even when the picture is refused.
        QCOMPARE(l.haupt->txt[2]->text(), grafik);
        QCOMPARE(BildGezeigt(l), gezeigt);
        QCOMPARE(DefinitionGezeigt(l), !gezeigt);
        // Missing and refused files are quiet: no dialog in any row.
        QVERIFY(l.t.dialoge.texte().isEmpty());
    }

    void defektesBild() {
        Lauf l;
        QDir(l.dir.path()).mkdir(QStringLiteral("grafiken"));
        QFile f(l.pfad(QStringLiteral("grafiken/kaputt.bmp")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Content starts like a BMP but is not a valid image.
        f.write("BM kein Bild");
        f.close();
        KarteAendern(l.pfad(QStringLiteral("merkwerk.mdb")), kKarteC, [](Tabelle& t) {
            t.SetzeWert(QStringLiteral("Grafik"), QStringLiteral("kaputt.bmp"));
        });
        QVERIFY(l.Starten());
        // Answer must be queued before waehlen because the picture is loaded when the card is
        // selected.
        l.t.dialoge.Antwort(Knopf::Ignorieren);
        l.waehlen(QStringLiteral("Kapitel C"));
        QCOMPARE(l.t.dialoge.texte().size(), 1);
        // Exactly one dialog appears: an error report whose first line ends in CRLF.
        QVERIFY(l.t.dialoge.texte()[0].startsWith(QStringLiteral("Error in Module: 6_171\r\n")));
        QVERIFY(DefinitionGezeigt(l));
    }

    // While the test hides the definition, a picture would give it away.
    void testmodusDefinition() {
        Lauf l;
        QDir(l.dir.path()).mkdir(QStringLiteral("grafiken"));
        BildSchreiben(l.pfad(QStringLiteral("grafiken/da.bmp")), QSize(20, 20));
        KarteAendern(l.pfad(QStringLiteral("merkwerk.mdb")), kKarteC, [](Tabelle& t) {
            t.SetzeWert(QStringLiteral("Grafik"), QStringLiteral("da.bmp"));
        });
        QVERIFY(l.Starten());
        l.waehlen(QStringLiteral("Kapitel C"));
        QVERIFY(BildGezeigt(l));
        // Test mode is set directly on the program state, and KarteAnzeigen redraws the card so
        // that the mode takes effect.
        l.p->test = Testmodus::Definition;
        l.haupt->editor().KarteAnzeigen();
        QVERIFY(DefinitionGezeigt(l));
        l.p->test = Testmodus::Begriff;
        l.haupt->editor().KarteAnzeigen();
        QVERIFY(BildGezeigt(l));
    }
};

// QTEST_MAIN supplies main() and the application object; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestGrafik)
#include "tst_grafik.moc"
