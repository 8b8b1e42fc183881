/*
 * Builds the print panel and puts it into the message window with its prepare call. It adds the
 * menu command that shows the panel through the gate, and loads the report list from the program
 * folder at start.
 */
#include "befehle_drucken.h"

#include "drucken/reports.h"
#include "druckpanel.h"
#include "frmmessages.h"
#include "hauptfenster.h"
#include "merkwerk/baum/baumliste.h"
#include "programm.h"

Druckpanel* DruckbefehleAnlegen(Hauptfenster& f) {
    auto* panel = new Druckpanel(f);
    f.meldungen().PanelEinsetzen(frmMessages::PanelDrucken, panel,
                                 [panel] { panel->Vorbereiten(); });
    f.Anlegen(QStringLiteral("mnuDrucken"), QStringLiteral("&Drucken..."), Qt::CTRL | Qt::Key_D,
              [&f, panel] {
                  f.Ausfuehren(Befehlsklasse::Normal, [panel] { panel->DruckenAnzeigen(); });
              });
    f.BeimStartAnmelden(
        [&f, panel] { ReportsLaden(panel->reports, f.programm().kartei.programmordner); });
    return panel;
}
