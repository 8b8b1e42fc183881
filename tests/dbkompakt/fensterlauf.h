#pragma once

// The compaction tool's window under test: scripted dialogs that also note
// the window's caption when a box opens, and the program's end caught.

#include "dbkompakt/frmdatenbank.h"
#include "testsupport/skriptdialoge.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

class FensterDialoge : public SkriptDialoge {
  public:
    QWidget* fenster = nullptr;
    QStringList fensterTitel; // the window's caption at each box

    Knopf Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol, int standardKnopf,
                    const QString& titel) override {
        fensterTitel << (fenster ? fenster->windowTitle() : QString());
        return SkriptDialoge::Nachricht(text, knoepfe, symbol, standardKnopf, titel);
    }
};

struct Fensterlauf {
    FensterDialoge dialoge;
    std::optional<int> ende; // the exit code once the program was ended
    frmDatenbank f{dialoge, [this](int code) {
                       QVERIFY2(!ende, "ended twice");
                       ende = code;
                   }};

    Fensterlauf() {
        dialoge.fenster = &f;
        f.show();
    }

    // Types the path into the box and presses Start with the mouse.
    void Starten(const QString& pfad) {
        f.txtDatenbank->setText(pfad);
        QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    }
};

inline const QString Erfolgsmeldung = QStringLiteral("Reorganisation erfolgreich abgeschlossen!");
inline const QString Fehlermeldung =
    QStringLiteral("Ein Fehler ist aufgetreten! Das Programm wird beendet!");
// The sentence after either message when the run kept the damaged original.
inline QString Sicherungshinweis(const QString& sicherung) {
    return QStringLiteral("\r\n\r\nDie beschädigte Originaldatei wurde aufbewahrt:\r\n") +
           sicherung;
}
