/*
 * Tests the file chooser panel and its free helpers: checking a typed name against a filter
 * pattern, taking the pattern out of a filter label, falling back from a missing start folder, the
 * OK and cancel paths, and the overwrite question. Most tests build an Aufbau, which fills a
 * temporary folder, registers one mode under the key "mdbopen" whose callbacks count or record
 * what they get, and shows the panel through that key. The assertions then read the panel's
 * widgets and the recorded callbacks, and they compare the dialog texts collected by the test
 * services.
 */
#include "gemeinsam/dateiauswahl.h"
#include "testsupport/fenster.h"
#include "testsupport/testdienste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kUngueltig = QStringLiteral("Ungültiger Dateiname!");
const QString kMdb = QStringLiteral("Datenbank-Dateien (*.mdb)");

// Creates an empty file. QVERIFY only returns from this helper on failure, so the calling test
// goes on and fails later at its own checks.
void Anlegen(const QString& pfad) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Row texts in display order, so comparisons check the order as well as the content.
QStringList Zeilen(const QListWidget* l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

// A folder with files of several kinds, a panel over it and one mode whose
// callbacks record what they got.
struct Aufbau {
    // Declared first, so it is constructed before the panel and destroyed after it.
    TestDienste t;
    QTemporaryDir dir;
    Dateiauswahl panel;
    // One entry per call of the mode's ok callback; tests check both the count and each entry.
    std::vector<Dateiwahl> gewaehlt;
    int geschlossen = 0;
    int fehlgeschlagen = 0;
    int abgebrochen = 0;
    // Read by the startordner callback at every show, so a test may change it after construction
    // and before Zeigen.
    QString start;

    Aufbau() {
        // Two .mdb files differing in case, one other extension, one name without a dot, and
        // langername.mdb, whose ten-letter base is refused by the name check in
        // okMitUngueltigemNamen.
        for (const char* n : {"a.mdb", "B.MDB", "c.txt", "liesmich", "langername.mdb"})
            Anlegen(dir.filePath(QString::fromLatin1(n)));
        QDir(dir.path()).mkdir(QStringLiteral("Bilder"));
        start = dir.path();
        // The callbacks capture this, so an Aufbau must stay where it was built; a copy's panel
        // would still update the original's counters.
        panel.schliessen = [this] { ++geschlossen; };
        // The folder the panel falls back to when the start folder is missing or is a file, as
        // ordner_data expects.
        panel.ersatzordner = [this] { return dir.filePath(QStringLiteral("Bilder")); };
        Dateiauswahlmodus m;
        m.titel = QStringLiteral("Andere Merkwerk-Datenbank öffnen");
        m.ersterFilter = kMdb;
        m.startordner = [this] { return start; };
        m.ok = [this](const Dateiwahl& w) { gewaehlt.push_back(w); };
        m.fehlgeschlagen = [this] { ++fehlgeschlagen; };
        m.abbrechen = [this] { ++abgebrochen; };
        // The key must match the one Zeigen passes.
        panel.ModusSetzen(QStringLiteral("mdbopen"), m);
    }
    void Zeigen() { panel.DateiauswahlZeigen(QStringLiteral("mdbopen")); }
};

} // namespace

class TestDateiauswahl : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Rules these rows pin down: outer spaces are trimmed; the base may have at most eight
    // characters and the part after the first dot at most three (a.b.c passes with base a and rest
    // b.c); a name without a dot takes the pattern's extension unless the pattern is *.* or *;
    // case is kept; empty, dot-only and path names are refused.
    void dateinamePruefen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("ergebnis"); // empty: refused
        QTest::newRow("Endung des Musters") << "kartei"
                                            << "*.mdb"
                                            << "kartei.mdb";
        QTest::newRow("eigene Endung") << "hund.png"
                                       << "*.bmp"
                                       << "hund.png";
        QTest::newRow("Gross bleibt gross") << "KARTEI.MDB"
                                            << "*.mdb"
                                            << "KARTEI.MDB";
        QTest::newRow("acht und drei") << "12345678.abc"
                                       << "*.mdb"
                                       << "12345678.abc";
        QTest::newRow("Leerzeichen aussen") << " kartei "
                                            << "*.mdb"
                                            << "kartei.mdb";
        QTest::newRow("Rest nach erstem Punkt") << "a.b.c"
                                                << "*.mdb"
                                                << "a.b.c";
        QTest::newRow("alle Dateien ohne Endung") << "kartei"
                                                  << "*.*"
                                                  << "kartei";
        QTest::newRow("Muster ohne Punkt") << "kartei"
                                           << "*"
                                           << "kartei";
        QTest::newRow("Basis zu lang") << "wortschatz.mdb"
                                       << "*.mdb"
                                       << "";
        QTest::newRow("Endung zu lang") << "a.rtfx"
                                        << "*.mdb"
                                        << "";
        QTest::newRow("Basis zu lang ohne Punkt") << "wortschatz"
                                                  << "*.mdb"
                                                  << "";
        QTest::newRow("leer") << ""
                              << "*.mdb"
                              << "";
        QTest::newRow("nur Endung") << ".mdb"
                                    << "*.mdb"
                                    << "";
        QTest::newRow("Pfad") << "a/b.mdb"
                              << "*.mdb"
                              << "";
    }
    void dateinamePruefen() {
        QFETCH(QString, name);
        QFETCH(QString, muster);
        QFETCH(QString, ergebnis);
        TestDienste t;
        // The name is passed by reference: on success it holds the completed name, on refusal it
        // is emptied, which the next comparison checks.
        QCOMPARE(DateinamePruefen(name, muster), !ergebnis.isEmpty());
        QCOMPARE(name, ergebnis);
        // Exactly one message per refusal and none on success.
        QCOMPARE(t.dialoge.texte(), ergebnis.isEmpty() ? QStringList{kUngueltig} : QStringList{});
    }

    // The pattern is the text between the parentheses; a label with no parentheses, only an
    // opening one, or both in the wrong order yields *.*.
    void filterMuster_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("muster");
        QTest::newRow("Datenbank") << kMdb << "*.mdb";
        QTest::newRow("alle") << AlleDateienFilter << "*.*";
        QTest::newRow("ohne Klammern") << "Dateien"
                                       << "*.*";
        QTest::newRow("nur offen") << "Dateien (*.bmp"
                                   << "*.*";
        QTest::newRow("verkehrt") << "Dateien )*.bmp("
                                  << "*.*";
    }
    void filterMuster() {
        QFETCH(QString, filter);
        QFETCH(QString, muster);
        QCOMPARE(FilterMuster(filter), muster);
    }

    // The first filter lists its files whatever their case; "Alle Dateien"
    // also those without a dot. Folders never show among the files.
    void filterWechseln() {
        Aufbau a;
        a.Zeigen();
        QCOMPARE(a.panel.windowTitle(), QStringLiteral("Andere Merkwerk-Datenbank öffnen"));
        QCOMPARE(a.panel.cboFilter->count(), 2);
        QCOMPARE(a.panel.cboFilter->itemText(0), kMdb);
        QCOMPARE(a.panel.cboFilter->itemText(1), QStringLiteral("Alle Dateien (*.*)"));
        QCOMPARE(a.panel.cboFilter->currentIndex(), 0);
        // B.MDB matches *.mdb despite its case, and the expected order is alphabetical ignoring
        // case, so B.MDB sits between a.mdb and langername.mdb.
        QCOMPARE(Zeilen(a.panel.fil), (QStringList{"a.mdb", "B.MDB", "langername.mdb"}));

        // Changing the selection alone refills the file list.
        a.panel.cboFilter->setCurrentIndex(1);
        QCOMPARE(a.panel.muster(), QStringLiteral("*.*"));
        QCOMPARE(Zeilen(a.panel.fil),
                 (QStringList{"a.mdb", "B.MDB", "c.txt", "langername.mdb", "liesmich"}));

        // Showing again starts with the mode's filter, and only two of them.
        a.Zeigen();
        QCOMPARE(a.panel.cboFilter->count(), 2);
        QCOMPARE(a.panel.muster(), QStringLiteral("*.mdb"));
    }

    void ordner_data() {
        // An empty gezeigt means the test folder itself.
        QTest::addColumn<QString>("start"); // relative to the test folder
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("vorhanden") << ""
                                   << "";
        QTest::newRow("fehlt") << "grafiken"
                               << "Bilder";
        QTest::newRow("ist eine Datei") << "a.mdb"
                                        << "Bilder";
    }
    void ordner() {
        QFETCH(QString, start);
        QFETCH(QString, gezeigt);
        Aufbau a;
        a.start = a.dir.filePath(start);
        a.Zeigen();
        const QString erwartet = QDir::cleanPath(a.dir.filePath(gezeigt));
        // The current folder, the path label's tooltip and the selected folder row's stored data
        // all carry the same cleaned path.
        QCOMPARE(a.panel.ordner(), erwartet);
        QCOMPARE(a.panel.lblPfad->toolTip(), erwartet);
        QCOMPARE(a.panel.vrz->currentItem()->data(Qt::UserRole).toString(), erwartet);
    }

    // The folder list reaches sub-folders and parents; the file list and
    // the path follow.
    void ordnerWechseln() {
        Aufbau a;
        // Gives the sub-folder one matching file, so its file list can be told apart from the
        // parent's.
        Anlegen(a.dir.filePath(QStringLiteral("Bilder/x.mdb")));
        a.Zeigen();
        QListWidget* vrz = a.panel.vrz;
        const auto bilder = vrz->findItems(QStringLiteral("Bilder"), Qt::MatchEndsWith);
        QCOMPARE(bilder.size(), 1);
        vrz->setCurrentItem(bilder[0]);
        // Return on a folder row opens that folder.
        QTest::keyClick(vrz, Qt::Key_Return);
        QCOMPARE(a.panel.ordner(), a.dir.filePath(QStringLiteral("Bilder")));
        QCOMPARE(Zeilen(a.panel.fil), QStringList{"x.mdb"});

        // The line above the current folder is its parent.
        vrz->setCurrentRow(vrz->currentRow() - 1);
        QTest::keyClick(vrz, Qt::Key_Return);
        QCOMPARE(a.panel.ordner(), QDir::cleanPath(a.dir.path()));
        // Only contains is checked, since the parent's list also holds x.mdb's sibling files from
        // Aufbau.
        QVERIFY(Zeilen(a.panel.fil).contains(QStringLiteral("a.mdb")));
    }

    void okGibtDieWahl() {
        Aufbau a;
        a.Zeigen();
        // Selecting a file row copies its name into the name box.
        a.panel.fil->setCurrentRow(1);
        QCOMPARE(a.panel.txtDatei->text(), QStringLiteral("B.MDB"));
        // cmdDatei[1] is OK and cmdDatei[0] is cancel, as abbrechen and nimmtDieTastatur show.
        a.panel.cmdDatei[1]->click();
        QCOMPARE(a.geschlossen, 1);
        QCOMPARE(a.gewaehlt.size(), size_t(1));
        // The chosen folder ends with a separator, and pfad is folder plus name.
        const QString ordner = QDir::cleanPath(a.dir.path()) + QLatin1Char('/');
        QCOMPARE(a.gewaehlt[0].name, QStringLiteral("B.MDB"));
        QCOMPARE(a.gewaehlt[0].ordner, ordner);
        QCOMPARE(a.gewaehlt[0].pfad, ordner + QStringLiteral("B.MDB"));
        QVERIFY(a.gewaehlt[0].vorhanden);

        // Enter in the name box is OK too; a new name is not there yet.
        a.panel.txtDatei->setText(QStringLiteral("neu"));
        // neu has no dot, so it gets .mdb from the first filter, and the box then shows the
        // completed name.
        QTest::keyClick(a.panel.txtDatei, Qt::Key_Return);
        QCOMPARE(a.gewaehlt.size(), size_t(2));
        QCOMPARE(a.gewaehlt[1].pfad, ordner + QStringLiteral("neu.mdb"));
        QVERIFY(!a.gewaehlt[1].vorhanden);
        QCOMPARE(a.panel.txtDatei->text(), QStringLiteral("neu.mdb"));

        // So is a double click on a file.
        QListWidgetItem* a_mdb = a.panel.fil->item(0);
        // The signal is emitted directly rather than simulating mouse clicks on the row.
        emit a.panel.fil->itemDoubleClicked(a_mdb);
        QCOMPARE(a.gewaehlt.size(), size_t(3));
        QCOMPARE(a.gewaehlt[2].name, QStringLiteral("a.mdb"));
        QVERIFY(a.t.dialoge.texte().isEmpty());
    }

    void okMitUngueltigemNamen() {
        // A file that exists is still refused when its name breaks the length rule: one message,
        // fehlgeschlagen and schliessen each called once, and the box cleared.
        Aufbau a;
        a.Zeigen();
        a.panel.fil->setCurrentRow(2);
        QCOMPARE(a.panel.txtDatei->text(), QStringLiteral("langername.mdb"));
        a.panel.cmdDatei[1]->click();
        QCOMPARE(a.t.dialoge.texte(), QStringList{kUngueltig});
        QVERIFY(a.gewaehlt.empty());
        QCOMPARE(a.fehlgeschlagen, 1);
        QCOMPARE(a.geschlossen, 1);
        QCOMPARE(a.panel.txtDatei->text(), QString());
    }

    void okOhneOrdner() {
        // The folder disappears after the panel showed it; OK with a valid name then reports
        // failure without any message.
        Aufbau a;
        a.start = a.dir.filePath(QStringLiteral("Bilder"));
        a.Zeigen();
        QDir(a.start).removeRecursively();
        a.panel.txtDatei->setText(QStringLiteral("x"));
        a.panel.cmdDatei[1]->click();
        QVERIFY(a.gewaehlt.empty());
        QCOMPARE(a.fehlgeschlagen, 1);
        QVERIFY(a.t.dialoge.texte().isEmpty());
    }

    void abbrechen() {
        // Focus starts on cancel. The cancel button and Escape in the name box each call abbrechen
        // and schliessen, hence two of each, and a selected file does not turn cancel into a
        // choice.
        Aufbau a;
        a.Zeigen();
        QCOMPARE(a.panel.focusWidget(), a.panel.cmdDatei[0]);
        a.panel.fil->setCurrentRow(0);
        a.panel.cmdDatei[0]->click();
        QTest::keyClick(a.panel.txtDatei, Qt::Key_Escape);
        QCOMPARE(a.abgebrochen, 2);
        QCOMPARE(a.geschlossen, 2);
        QVERIFY(a.gewaehlt.empty());
        QVERIFY(a.t.dialoge.texte().isEmpty());
    }

    void nimmtDieTastatur() {
        // Opened from another window, the chooser has the keyboard at once.
        Aufbau a;
        QWidget haupt;
        haupt.resize(200, 100);
        haupt.show();
        // Makes another window active first, so the test shows that the panel takes the focus away
        // from it.
        Aktivieren(&haupt);
        a.Zeigen();
        // Activation arrives asynchronously, hence the polling check.
        QTRY_VERIFY(QGuiApplication::focusWindow() == a.panel.windowHandle());
        QCOMPARE(QApplication::focusWidget(), a.panel.cmdDatei[0]);
    }

    void ueberschreibenFragen_data() {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<Knopf>("antwort");
        QTest::addColumn<bool>("weiter");
        // With no file there is no question and the call returns true; for the two other rows the
        // queued answer decides.
        QTest::newRow("fehlt") << false << Knopf::OK << true;
        QTest::newRow("Ja") << true << Knopf::Ja << true;
        QTest::newRow("Nein") << true << Knopf::Nein << false;
    }
    void ueberschreibenFragen() {
        QFETCH(bool, vorhanden);
        QFETCH(Knopf, antwort);
        QFETCH(bool, weiter);
        TestDienste t;
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("export.rtf"));
        if (vorhanden) {
            Anlegen(pfad);
            t.dialoge.Antwort(antwort);
        }
        QCOMPARE(UeberschreibenFragen(pfad), weiter);
        // The question names the full path in single quotes.
        QCOMPARE(t.dialoge.texte(),
                 vorhanden ? QStringList{QStringLiteral("Datei: '") + pfad +
                                         QStringLiteral("' existiert bereits! Soll die Datei "
                                                        "überschrieben werden?")}
                           : QStringList{});
    }
};

// A full application object is needed because the tests create widgets.
QTEST_MAIN(TestDateiauswahl)
#include "tst_dateiauswahl.moc"
