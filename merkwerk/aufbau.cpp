#include "aufbau.h"

#include "befehle_drucken.h"
#include "befehle_export.h"
#include "befehle_format.h"
#include "befehle_karten.h"
#include "befehle_suchen.h"
#include "befehle_test.h"
#include "frmmain.h"
#include "frmtooltip.h"

std::unique_ptr<frmMain> HauptfensterAufbauen(Programm& p, frmMessages& meldungen) {
    auto f = std::make_unique<frmMain>(p, meldungen);
    // The card commands come first: their keys of the list go before the
    // others'.
    KartenbefehleAnlegen(*f);
    TestbefehleAnlegen(*f);
    SuchbefehleAnlegen(*f);
    DruckbefehleAnlegen(*f);
    Formatbefehle* format = FormatbefehleAnlegen(*f);
    ExportbefehleAnlegen(*f);
    f->MenuesAufbauen();
    format->MenueVerbinden();
    new frmToolTip(f.get());
    return f;
}
