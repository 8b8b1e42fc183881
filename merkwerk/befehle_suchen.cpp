#include "befehle_suchen.h"

#include "frmsuchen.h"
#include "hauptfenster.h"
#include "merkwerk/baum/baumliste.h"

void SuchbefehleAnlegen(Hauptfenster& f) {
    auto* dialog = new frmSuchen(f);
    // The command ends once the dialog shows; the dialog stays open without
    // holding the gate.
    f.Anlegen(QStringLiteral("mnuSuchen"), QStringLiteral("&Suchen..."), Qt::Key_F5, [&f, dialog] {
        f.Ausfuehren(Befehlsklasse::Normal, [dialog] { dialog->Oeffnen(false); });
    });
    f.Anlegen(
        QStringLiteral("mnuErsetzen"), QStringLiteral("&Ersetzen..."), Qt::CTRL | Qt::Key_F5,
        [&f, dialog] { f.Ausfuehren(Befehlsklasse::Normal, [dialog] { dialog->Oeffnen(true); }); });
}
