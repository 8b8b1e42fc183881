#include "befehle_suchen.h"

#include "frmmain.h"
#include "frmsuchen.h"

void SuchbefehleAnlegen(frmMain& f) {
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
