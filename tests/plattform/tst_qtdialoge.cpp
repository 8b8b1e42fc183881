// The dialog service on real message boxes: the buttons each kind of box
// shows, and what Escape and the box's close button answer.

#include "plattform/qtdialoge.h"
#include "testsupport/modal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

namespace {

// The two ways of dismissing a box without pressing one of its buttons.
enum Weg { Escape, Schliessen };

// Escape goes where the keyboard is, as a user's key would.
void EscapeDruecken(QMessageBox* box) {
    // If the focused widget lies inside the box the key goes there, otherwise to the box itself,
    // so focus outside the box cannot take the key.
    QWidget* ziel = QApplication::focusWidget();
    QTest::keyClick(ziel && box->isAncestorOf(ziel) ? ziel : box, Qt::Key_Escape);
}

} // namespace

class TestQtDialoge : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Escape and closing answer as the box's last button, except where the
    // question can be taken back; the error box must be answered.
    void escapeUndSchliessen_data() {
        // Button set and way are stored as int and cast back in the test.
        QTest::addColumn<int>("knoepfe");
        QTest::addColumn<int>("weg");
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<int>("antwort");
        const QStringList jaNein = {QStringLiteral("Ja"), QStringLiteral("Nein")};
        // Each button set gets two rows, one for Escape and one for the close button.
        for (const auto& [name, weg] : {std::pair{"Escape", Escape}, {"Schliessen", Schliessen}}) {
            const QByteArray n(name);
            QTest::newRow(n + " OK") << int(Knoepfe::OK) << int(weg)
                                     << QStringList{QStringLiteral("OK")} << int(Knopf::OK);
            QTest::newRow(n + " OK/Abbrechen")
                << int(Knoepfe::OKAbbrechen) << int(weg)
                << QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}
                << int(Knopf::Abbrechen);
            QTest::newRow(n + " Ja/Nein")
                << int(Knoepfe::JaNein) << int(weg) << jaNein << int(Knopf::Nein);
            QTest::newRow(n + " Ja/Nein/Abbrechen")
                << int(Knoepfe::JaNeinAbbrechen) << int(weg)
                << QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"),
                               QStringLiteral("Abbrechen")}
                << int(Knopf::Abbrechen);
            // Only Ja and Nein are shown, yet dismissing answers Abbrechen.
            QTest::newRow(n + " Ja/Nein oder Abbruch")
                << int(Knoepfe::JaNeinOderAbbruch) << int(weg) << jaNein << int(Knopf::Abbrechen);
            // The box stays; its second button ("Wiederholen") answers.
            QTest::newRow(n + " Fehler")
                << int(Knoepfe::BeendenWiederholenIgnorieren) << int(weg)
                << QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Wiederholen"),
                               QStringLiteral("Ignorieren")}
                << int(Knopf::Wiederholen);
        }
    }
    void escapeUndSchliessen() {
        QFETCH(int, knoepfe);
        QFETCH(int, weg);
        QFETCH(QStringList, texte);
        QFETCH(int, antwort);
        QtDialoge dialoge(QStringLiteral("Merkwerk"));
        QStringList gezeigt;
        bool blieb = false;
        // Waits until the box is active so the key reaches it, records the visible button texts,
        // dismisses it, and lets events run; a box still visible then stayed, and its second
        // button is clicked so the call can return.
        ModalBeantworten<QMessageBox>([&](QMessageBox* box) {
            if (!box) return;
            QVERIFY(QTest::qWaitForWindowActive(box));
            for (QAbstractButton* b : box->buttons()) {
                if (b->isVisible()) gezeigt << b->text();
            }
            if (weg == Escape)
                EscapeDruecken(box);
            else
                box->close();
            QCoreApplication::processEvents();
            if (!box->isVisible()) return;
            blieb = true;
            box->buttons().value(1)->click();
        });
        const Knopf k =
            dialoge.Nachricht(QStringLiteral("Frage?"), Knoepfe(knoepfe), Symbol::Frage, 0, {});
        // Texts are compared by count and containment; the order the buttons are shown in is not
        // asserted.
        QCOMPARE(gezeigt.size(), texte.size());
        for (const QString& t : texte)
            QVERIFY2(gezeigt.contains(t), qPrintable(gezeigt.join(u',')));
        QCOMPARE(int(k), antwort);
        // Only the error box may stay open after Escape or close.
        QCOMPARE(blieb, Knoepfe(knoepfe) == Knoepfe::BeendenWiederholenIgnorieren);
    }

    // The buttons of the cancellable question keep their meaning.
    void jaUndNeinBleiben() {
        QtDialoge dialoge(QStringLiteral("Merkwerk"));
        for (const auto& [text, knopf] :
             {std::pair{QStringLiteral("Ja"), Knopf::Ja}, {QStringLiteral("Nein"), Knopf::Nein}}) {
            // Structured bindings cannot be captured directly before C++20, so text is copied into
            // an init-capture.
            ModalBeantworten<QMessageBox>([&, text = text](QMessageBox* box) {
                if (!box) return;
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == text) b->click();
                }
            });
            QCOMPARE(dialoge.FrageMitAbbruch(QStringLiteral("Report speichern?")), knopf);
        }
    }
};

// Real message boxes need a QApplication, hence QTEST_MAIN rather than the GUI-less variant.
QTEST_MAIN(TestQtDialoge)
#include "tst_qtdialoge.moc"
