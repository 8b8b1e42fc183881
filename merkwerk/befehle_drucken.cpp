#include "befehle_drucken.h"

#include "drucken/reports.h"
#include "druckpanel.h"
#include "frmmain.h"
#include "frmmessages.h"
#include "programm.h"

Druckpanel* DruckbefehleAnlegen(frmMain& f) {
    auto* panel = new Druckpanel(f);
    f.meldungen().PanelEinsetzen(frmMessages::PanelDrucken, panel,
                                 [panel] { panel->Vorbereiten(); });
    f.Anlegen(QStringLiteral("mnuDrucken"), QStringLiteral("&Drucken..."), Qt::CTRL | Qt::Key_D,
              [&f, panel] {
                  f.Ausfuehren(Befehlsklasse::Normal, [panel] { panel->DruckenAnzeigen(); });
              });
    auto vorher = f.nachDemOeffnen;
    f.nachDemOeffnen = [&f, panel, vorher] {
        if (vorher) vorher();
        ReportsLaden(panel->reports, f.programm().kartei.programmordner);
    };
    return panel;
}
