// The memory model and the schedule of cards and ranges, without a card
// file. Expected figures were worked out by hand from the model's formulas.

#include "merkwerk/lernplan/kartenplan.h"
#include "merkwerk/lernplan/lernplaneinstellungen.h"
#include "merkwerk/lernplan/parameteranpassung.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>

// Registering these types lets QTest hold them in data columns and QFETCH read them back.
Q_DECLARE_METATYPE(Note)
Q_DECLARE_METATYPE(Lernplaneinstellungen)
Q_DECLARE_METATYPE(Planzustand)
Q_DECLARE_METATYPE(std::optional<Planzustand>)
Q_DECLARE_METATYPE(std::vector<Plankarte>)

namespace {

// A fixed date and time make every due date and elapsed interval in the expected figures
// independent of the day the test runs.
const QDate kHeute(2026, 3, 15);
const QDateTime kJetzt(kHeute, QTime(10, 0));

// wiederholungen defaults to 1, as for a card rated once.
Planzustand Plan(double s, double d, QDate faellig, QDateTime letzte, int anzahl = 1) {
    Planzustand p;
    p.stabilitaet = s;
    p.schwierigkeit = d;
    p.faellig = faellig;
    p.letzte = letzte;
    p.wiederholungen = anzahl;
    return p;
}

// A card last rated `vorTagen` days ago, due `faelligIn` days from today.
Plankarte Karte(int eintrag, double s, int vorTagen, int faelligIn) {
    // Difficulty is fixed at 5, so only stability, last rating and due date differ. For example,
    // Karte(4, 5, 6, -1) was rated six days before kJetzt and was due yesterday.
    return {eintrag, Plan(s, 5, kHeute.addDays(faelligIn), kJetzt.addDays(-vorTagen))};
}

// Entry numbers are joined by single spaces; an empty vector gives an empty string, matching rows
// that expect no due card.
QString Liste(const std::vector<int>& v) {
    QStringList s;
    for (int e : v)
        s << QString::number(e);
    return s.join(QLatin1Char(' '));
}

} // namespace

class TestLernplan : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The curve passes 90 % at the stability, and the interval is its
    // inverse at any desired chance.
    void kurve_data() {
        QTest::addColumn<double>("stabilitaet");
        QTest::addColumn<double>("behalten");
        QTest::addColumn<double>("abstand");
        // At stability 10 the interval is 33.16 days for 80 % and 4.03 days for 95 %; at 90 % it
        // equals the stability for small and large values alike.
        QTest::newRow("90 % bei S") << 10.0 << 0.9 << 10.0;
        QTest::newRow("80 %") << 10.0 << 0.8 << 33.1596;
        QTest::newRow("95 %") << 10.0 << 0.95 << 4.02559;
        QTest::newRow("kleine S") << 0.212 << 0.9 << 0.212;
        QTest::newRow("grosse S") << 5000.0 << 0.9 << 5000.0;
    }
    void kurve() {
        QFETCH(double, stabilitaet);
        QFETCH(double, behalten);
        QFETCH(double, abstand);
        const Modellparameter& w = Standardparameter();
        const double i = Wiederholungsabstand(stabilitaet, behalten, w);
        // The tolerance is 1e-4 times the interval for intervals of a day or more, and an absolute
        // 1e-4 below that, as for the 0.212 row.
        QVERIFY2(std::fabs(i - abstand) < 1e-4 * std::max(1.0, abstand),
                 qPrintable(QString::number(i)));
        // Recall at the computed interval must give back the desired chance, is exactly 1 at zero
        // days, and is lower at twice the interval, so the curve falls.
        QVERIFY(std::fabs(Abrufwahrscheinlichkeit(i, stabilitaet, w) - behalten) < 1e-9);
        QCOMPARE(Abrufwahrscheinlichkeit(0, stabilitaet, w), 1.0);
        QVERIFY(Abrufwahrscheinlichkeit(2 * i, stabilitaet, w) < behalten);
    }

    // Ratings from a new card and after a first "Ja" two days later.
    void bewerten_data() {
        QTest::addColumn<std::optional<Planzustand>>("alt");
        QTest::addColumn<Note>("note");
        QTest::addColumn<double>("stabilitaet");
        QTest::addColumn<double>("schwierigkeit");
        QTest::addColumn<int>("abstand");
        QTest::addColumn<int>("vergessen");
        const std::optional<Planzustand> neu;
        // For a new card the expected interval is the stability rounded to whole days: 0.212 gives
        // 0 (due today), 1.2931 gives 1, 2.3065 gives 2 and 8.2956 gives 8. Leicht drives the
        // difficulty to exactly 1.0.
        QTest::newRow("neu Nein") << neu << Note::Nein << 0.212 << 6.4133 << 0 << 0;
        QTest::newRow("neu Schwer") << neu << Note::Schwer << 1.2931 << 5.11217 << 1 << 0;
        QTest::newRow("neu Ja") << neu << Note::Ja << 2.3065 << 2.11810 << 2 << 0;
        QTest::newRow("neu Leicht") << neu << Note::Leicht << 8.2956 << 1.0 << 8 << 0;
        // This is the state a new card reaches with Ja, at full precision, rated two days ago and
        // due today, so the next rating comes on time.
        const auto ja = std::optional(Plan(2.3065, 2.118103970459015, kHeute, kJetzt.addDays(-2)));
        // A second Ja raises stability to about 10.96 and the interval to 11 days. Nein drops it
        // to 0.608, due today, and is the only row counting a lapse; Nein on a new card leaves
        // vergessen at 0.
        QTest::newRow("Ja, Ja") << ja << Note::Ja << 10.96433 << 2.11121 << 11 << 0;
        QTest::newRow("Ja, Nein") << ja << Note::Nein << 0.60758 << 7.39450 << 0 << 1;
        QTest::newRow("Ja, Schwer") << ja << Note::Schwer << 7.51332 << 4.75286 << 8 << 0;
        QTest::newRow("Ja, Leicht") << ja << Note::Leicht << 18.52175 << 1.0 << 19 << 0;
        // A second rating on the same day uses the short-term rule.
        const auto nein = std::optional(Plan(0.212, 6.4133, kHeute, kJetzt.addSecs(-600)));
        // Ten minutes after a Nein, stability only rises from 0.212 to 0.2467, yet the card
        // becomes due tomorrow, not today.
        QTest::newRow("Nein, Ja am selben Tag")
            << nein << Note::Ja << 0.246689 << 6.40212 << 1 << 0;
    }
    void bewerten() {
        QFETCH(std::optional<Planzustand>, alt);
        QFETCH(Note, note);
        QFETCH(double, stabilitaet);
        QFETCH(double, schwierigkeit);
        QFETCH(int, abstand);
        QFETCH(int, vergessen);
        const Planzustand p = PlanBewerten(alt, note, kJetzt, Lernplanoptionen{});
        // Stability is checked within a relative 1e-4 and difficulty within an absolute 1e-4; a
        // failing row prints the value with ten significant digits.
        QVERIFY2(std::fabs(p.stabilitaet - stabilitaet) < 1e-4 * stabilitaet,
                 qPrintable(QString::number(p.stabilitaet, 'g', 10)));
        QVERIFY2(std::fabs(p.schwierigkeit - schwierigkeit) < 1e-4,
                 qPrintable(QString::number(p.schwierigkeit, 'g', 10)));
        // Every rating stores kJetzt as its time and adds one to the count, which starts at 1 for
        // a new card.
        QCOMPARE(kHeute.daysTo(p.faellig), abstand);
        QCOMPARE(p.letzte, kJetzt);
        QCOMPARE(p.wiederholungen, alt ? alt->wiederholungen + 1 : 1);
        QCOMPARE(p.vergessen, vergessen);
    }

    // A lower desired chance gives longer intervals; the longest interval
    // bounds them.
    void abstandGrenzen() {
        Lernplanoptionen o;
        // A card with stability 100 reviewed after exactly 100 days.
        const auto alt = std::optional(Plan(100, 5, kHeute, kJetzt.addDays(-100)));
        const qint64 bei90 = kHeute.daysTo(PlanBewerten(alt, Note::Ja, kJetzt, o).faellig);
        o.behalten = 0.8;
        const qint64 bei80 = kHeute.daysTo(PlanBewerten(alt, Note::Ja, kJetzt, o).faellig);
        // For the same rating, lowering behalten from 0.9 to 0.8 must more than double the
        // interval.
        QVERIFY2(bei80 > 2 * bei90, qPrintable(QStringLiteral("%1 %2").arg(bei90).arg(bei80)));
        // With hoechsterAbstand at 30, even Leicht on a strong card is due in exactly 30 days.
        o.hoechsterAbstand = 30;
        QCOMPARE(kHeute.daysTo(PlanBewerten(alt, Note::Leicht, kJetzt, o).faellig), 30);
    }

    void plausibel_data() {
        QTest::addColumn<Planzustand>("plan");
        QTest::addColumn<bool>("gut");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const QDateTime gestern = kJetzt.addDays(-1);
        // Accepted: ordinary values, the stability and difficulty bounds after a round trip
        // through float, a card due and rated today, and a last rating 30 days ahead of today.
        QTest::newRow("gut") << Plan(3, 5, kHeute.addDays(2), gestern) << true;
        QTest::newRow("Grenzen in einfacher Genauigkeit")
            << Plan(double(float(0.001)), double(float(10)), gestern.date(), gestern) << true;
        QTest::newRow("heute fällig, heute bewertet") << Plan(0.2, 6, kHeute, kJetzt) << true;
        QTest::newRow("Uhr zurückgestellt")
            << Plan(3, 5, kHeute.addDays(40), kJetzt.addDays(30)) << true;
        // Rejected: stability that is not positive, not finite or too large; difficulty that is
        // NaN, 0 or 11; a year-9999 date; a due date before the last rating; a missing date or
        // time; and a negative counter.
        QTest::newRow("S negativ") << Plan(-3, 5, kHeute, gestern) << false;
        QTest::newRow("S null") << Plan(0, 5, kHeute, gestern) << false;
        QTest::newRow("S NaN") << Plan(nan, 5, kHeute, gestern) << false;
        QTest::newRow("S unendlich") << Plan(inf, 5, kHeute, gestern) << false;
        QTest::newRow("S zu gross") << Plan(1e9, 5, kHeute, gestern) << false;
        QTest::newRow("D NaN") << Plan(3, nan, kHeute, gestern) << false;
        QTest::newRow("D 0") << Plan(3, 0, kHeute, gestern) << false;
        QTest::newRow("D 11") << Plan(3, 11, kHeute, gestern) << false;
        QTest::newRow("fällig 9999") << Plan(3, 5, QDate(9999, 12, 31), gestern) << false;
        QTest::newRow("bewertet 9999")
            << Plan(3, 5, QDate(9999, 12, 31), QDateTime(QDate(9999, 12, 30), QTime(1, 0)))
            << false;
        QTest::newRow("fällig vor Bewertung") << Plan(3, 5, kHeute.addDays(-2), gestern) << false;
        QTest::newRow("ohne Datum") << Plan(3, 5, QDate(), gestern) << false;
        QTest::newRow("ohne Zeit") << Plan(3, 5, kHeute, QDateTime()) << false;
        QTest::newRow("Zähler negativ") << Plan(3, 5, kHeute, gestern, -1) << false;
    }
    void plausibel() {
        QFETCH(Planzustand, plan);
        QFETCH(bool, gut);
        QCOMPARE(PlanPlausibel(plan, kHeute, Lernplanoptionen{}), gut);
    }

    void faellig_data() {
        QTest::addColumn<std::vector<Plankarte>>("karten");
        QTest::addColumn<QString>("reihenfolge");
        QTest::addColumn<QDate>("naechste");
        // No cards: the order is empty and there is no next date.
        QTest::newRow("leer") << std::vector<Plankarte>{} << "" << QDate();
        // Most overdue first; on one due date the weaker memory first.
        QTest::newRow("überfällig zuerst")
            << std::vector<Plankarte>{Karte(1, 5, 5, 0), Karte(2, 5, 9, -4), Karte(3, 50, 60, 0),
                                      Karte(4, 5, 6, -1), Karte(5, 5, 1, 3)}
            << "2 4 3 1" << kHeute.addDays(3);
        // Cards without a plan come after the due card 9, as 3 then 7, by ascending entry rather
        // than input order; card 2, due tomorrow, sets the next date.
        QTest::newRow("neue Karten zuletzt, in Baumfolge")
            << std::vector<Plankarte>{{7, {}}, Karte(2, 5, 1, 1), {3, {}}, Karte(9, 5, 2, 0)}
            << "9 3 7" << kHeute.addDays(1);
        // With nothing due today the order is empty, and the next date is the earliest due date,
        // four days on.
        QTest::newRow("nichts fällig")
            << std::vector<Plankarte>{Karte(1, 5, 1, 9), Karte(2, 5, 1, 4)} << ""
            << kHeute.addDays(4);
        // Cards answered "Nein" today wait until the rest is done.
        QTest::newRow("heute vergessen zuletzt")
            << std::vector<Plankarte>{{4, Plan(0.2, 6, kHeute, kJetzt.addSecs(-60))},
                                      {1, Plan(0.2, 6, kHeute, kJetzt.addSecs(-600))},
                                      {6, {}},
                                      Karte(5, 5, 2, 0)}
            << "5 6 1 4" << QDate();
        // Two cards of equal stability, age and due date tie on recall chance and fall back to
        // ascending entries: 2 before 8.
        QTest::newRow("gleich schwach: Baumfolge")
            << std::vector<Plankarte>{Karte(8, 5, 3, 0), Karte(2, 5, 3, 0)} << "2 8" << QDate();
    }
    void faellig() {
        QFETCH(std::vector<Plankarte>, karten);
        QFETCH(QString, reihenfolge);
        QFETCH(QDate, naechste);
        const Faelligkeit f = FaelligeKarten(karten, kHeute, Lernplanoptionen{});
        QCOMPARE(Liste(f.eintraege), reihenfolge);
        // value_or turns an absent next date into an invalid QDate, which the rows with nothing
        // due later expect.
        QCOMPARE(f.naechste.value_or(QDate()), naechste);
    }

    void vorschau() {
        // Due dates are -3, 0, 1, 1, 29, 30 and 400 days from today, plus one card without a plan.
        const std::vector<Plankarte> karten = {
            Karte(1, 10, 10, -3), Karte(2, 10, 10, 0), Karte(3, 10, 0, 1),   Karte(4, 10, 0, 1),
            Karte(5, 10, 0, 29),  Karte(6, 10, 0, 30), Karte(7, 10, 0, 400), {8, {}}};
        const Vorschau v = VorschauBerechnen(karten, kHeute, Lernplanoptionen{});
        // The overdue card counts on day 0 with the one due today. Day 30 lies beyond proTag, so
        // card 6 counts as later with card 7: five cards fall within the days, two later, one new,
        // eight in all.
        QCOMPARE(v.proTag[0], 2);
        QCOMPARE(v.proTag[1], 2);
        QCOMPARE(v.proTag[29], 1);
        int summe = 0;
        for (int n : v.proTag)
            summe += n;
        QCOMPARE(summe, 5);
        QCOMPARE(v.spaeter, 2);
        QCOMPARE(v.neu, 1);
        QCOMPARE(v.karten, 8);
        // Two cards at 90 % (ten days at stability ten), five rated today,
        // the new one at 0.
        QVERIFY2(std::fabs(v.behalten - (2 * 0.9 + 5.0) / 8) < 1e-9,
                 qPrintable(QString::number(v.behalten)));
        // With no cards the expected recall is 0.0 rather than the result of dividing zero by
        // zero.
        QCOMPARE(VorschauBerechnen({}, kHeute, Lernplanoptionen{}).behalten, 0.0);
    }

    // Properties the schedule relies on, over a spread of states.
    void richtung_data() {
        QTest::addColumn<double>("stabilitaet");
        QTest::addColumn<double>("schwierigkeit");
        QTest::addColumn<int>("tage");
        QTest::newRow("frisch") << 1.0 << 5.0 << 1;
        QTest::newRow("schwer, spät") << 3.0 << 9.5 << 20;
        QTest::newRow("leicht, früh") << 40.0 << 1.2 << 5;
        QTest::newRow("stabil, pünktlich") << 300.0 << 4.0 << 300;
    }
    void richtung() {
        QFETCH(double, stabilitaet);
        QFETCH(double, schwierigkeit);
        QFETCH(int, tage);
        const Modellparameter& w = Standardparameter();
        // Every row checks the same ordering at its own state and elapsed days, so the properties
        // hold for fresh, hard, early and long-stable memories.
        const Gedaechtnis g{stabilitaet, schwierigkeit};
        auto nach = [&](Note n) { return NaechstesGedaechtnis(g, tage, n, w); };
        QVERIFY(nach(Note::Nein).stabilitaet < stabilitaet);
        QVERIFY(nach(Note::Schwer).stabilitaet > stabilitaet);
        QVERIFY(nach(Note::Ja).stabilitaet > nach(Note::Schwer).stabilitaet);
        QVERIFY(nach(Note::Leicht).stabilitaet > nach(Note::Ja).stabilitaet);
        QVERIFY(nach(Note::Nein).schwierigkeit >= schwierigkeit);
        QVERIFY(nach(Note::Leicht).schwierigkeit <= schwierigkeit);
        // The later a right answer, the more it adds.
        QVERIFY(NaechstesGedaechtnis(g, tage * 2, Note::Ja, w).stabilitaet >
                nach(Note::Ja).stabilitaet);
    }

    // The settings file: what it says, and what a bad line leaves alone.
    void einstellungen_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Lernplaneinstellungen>("erwartet");
        const Lernplaneinstellungen standard;
        QTest::newRow("leer") << QByteArray() << standard;
        // CRLF line ends are read, and Noten=4 switches four grades on.
        QTest::newRow("alles") << QByteArray("Lernplan=1\r\nBehalten=85\r\nNoten=4\r\n")
                               << Lernplaneinstellungen{true, 85, true};
        // Spaces around key and value are ignored, and a missing Noten line leaves four grades
        // off.
        QTest::newRow("Leerzeichen, Unix-Zeilen") << QByteArray(" Behalten = 97 \nLernplan=0\n")
                                                  << Lernplaneinstellungen{false, 97, false};
        // Behalten=150 is refused on its own: it stays at the default 90 while the other two lines
        // are still read.
        QTest::newRow("Quote außerhalb") << QByteArray("Lernplan=1\nBehalten=150\nNoten=4")
                                         << Lernplaneinstellungen{true, 90, true};
        // 69 is refused as well, as are non-numbers, empty values, a line without '=', Lernplan=2,
        // Noten=3 and an unknown key; each leaves the defaults.
        QTest::newRow("Quote zu klein") << QByteArray("Behalten=69") << standard;
        QTest::newRow("kein Wert") << QByteArray("Behalten=viel\nLernplan=\nNoten") << standard;
        QTest::newRow("fremde Werte") << QByteArray("Lernplan=2\nNoten=3\nFarbe=1") << standard;
        // The explicit length keeps the embedded zero byte and the bytes after it; without it the
        // array would end at the first zero.
        QTest::newRow("Unsinn") << QByteArray("\0\xff=\x01\n==\n", 8) << standard;
    }
    void einstellungen() {
        QFETCH(QByteArray, text);
        QFETCH(Lernplaneinstellungen, erwartet);
        const Lernplaneinstellungen e = EinstellungenAusText(text);
        QCOMPARE(e.an, erwartet.an);
        QCOMPARE(e.behalten, erwartet.behalten);
        QCOMPARE(e.vierNoten, erwartet.vierNoten);
        // Writing the parsed settings as text and reading them back must give equal settings.
        QVERIFY(EinstellungenAusText(EinstellungenAlsText(e)) == e);
    }

    // A log of a learner whose memory follows the model with other weights
    // (a flatter curve, slower growth): fitted weights predict it better
    // than the defaults; a short log changes nothing.
    void anpassung() {
        // The log is generated with these true weights, which differ at indices 8 and 20, and is
        // then fitted starting from the defaults.
        Modellparameter wahr = Standardparameter();
        wahr[8] = 1.2;
        wahr[20] = 0.45;
        // A fixed seed makes the log, and so the fit, the same on every run.
        std::mt19937_64 zufall(7);
        std::uniform_real_distribution<> gleich(0, 1);
        std::vector<Wiederholung> log;
        for (qint32 karte = 1; karte <= 250; ++karte) {
            QDateTime zeit = kJetzt;
            std::optional<Gedaechtnis> m;
            int tage = 0;
            for (int n = 0; n < 9; ++n) {
                // The recall chance uses the days since the last review under the true weights;
                // before the first review there is no memory, so it is 0.
                const double p = m ? Abrufwahrscheinlichkeit(tage, m->stabilitaet, wahr) : 0;
                // gleich is called before !m is tested, so every review draws one number, and the
                // first review of a card is always Ja.
                const Note note = gleich(zufall) < p || !m ? Note::Ja : Note::Nein;
                log.push_back({karte, zeit, note});
                m = NaechstesGedaechtnis(m, tage, note, wahr);
                // Reviews spread around the interval at 85 %.
                tage =
                    std::max(1, int(std::lround(Wiederholungsabstand(m->stabilitaet, 0.85, wahr) *
                                                (0.5 + gleich(zufall)))));
                zeit = zeit.addDays(tage);
            }
        }
        // Of the nine reviews per card, the first has no memory to predict, so 250 cards give 2000
        // ratings.
        const Anpassung a = ParameterAnpassen(log, Standardparameter(), 40, 1000);
        QCOMPARE(a.bewertungen, 250 * 8);
        QVERIFY(a.angepasst);
        // The fit must cut the loss by more than 0.005 and bring its prediction closer to
        // tatsaechlich than the defaults' prediction was.
        QVERIFY2(a.verlustNachher < a.verlustVorher - 0.005,
                 qPrintable(QStringLiteral("%1 -> %2").arg(a.verlustVorher).arg(a.verlustNachher)));
        QVERIFY2(std::fabs(a.vorhersageNachher - a.tatsaechlich) <
                     std::fabs(a.vorhersageVorher - a.tatsaechlich),
                 qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(a.vorhersageVorher)
                                .arg(a.vorhersageNachher)
                                .arg(a.tatsaechlich)));
        // Scoring the log with the fitted weights reproduces the loss the fit reported.
        QCOMPARE(GueteBerechnen(log, a.parameter).verlust, a.verlustNachher);

        // The last argument is the least number of ratings needed: with 2001 required and 2000
        // present, nothing is fitted, the weights stay the defaults and the loss is unchanged.
        const Anpassung kurz = ParameterAnpassen(log, Standardparameter(), 40, 250 * 8 + 1);
        QVERIFY(!kurz.angepasst);
        QVERIFY(kurz.parameter == Standardparameter());
        QCOMPARE(kurz.verlustNachher, kurz.verlustVorher);
    }
};

// No window is involved, so a core application without widgets suffices.
QTEST_GUILESS_MAIN(TestLernplan)
#include "tst_lernplan.moc"
