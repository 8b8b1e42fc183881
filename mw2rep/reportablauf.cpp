#include "reportablauf.h"

#include "ansicht.h"
#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"

namespace {

const QString kSpeichern = QStringLiteral("Report speichern?");

void NeuerReport(Designer& d) {
    d.gespeicherterText.clear();
    d.ordner.clear();
    d.dateiname.clear();
    AnsichtVorbereiten(d);
}

bool HatDatei(const Designer& d) {
    return !d.ordner.isEmpty() && !d.dateiname.isEmpty();
}

// "Report speichern?": Escape and closing the box take the command back,
// since "Nein" gives the changes up.
Knopf SpeichernFragen() {
    return dienste().dialoge->FrageMitAbbruch(kSpeichern);
}

// Before the report in memory makes way for another: unsaved changes are
// offered for saving. False when the command must stop here (cancelled, the
// save chooser is open, or the report could not be written).
bool AenderungenSichern(Designer& d, Oberflaeche& ui) {
    if (d.gespeichert) return true;
    const Knopf antwort = SpeichernFragen();
    if (antwort == Knopf::Abbrechen) return false;
    if (antwort == Knopf::Nein) return true;
    if (!HatDatei(d)) {
        ui.dateiauswahl(QStringLiteral("save"));
        return false;
    }
    return ReportSchreiben(d);
}

} // namespace

Reportinhalt ReportdateiPruefen(const QString& pfad) {
    const ReportDatei datei = ReportDateiLesen(pfad, Druckprogramm::Reportgenerator);
    if (!datei.gueltig) return {};
    // A file whose page or object line cannot be read would show as a new
    // report under the file's name, and saving would replace the file.
    const ReportLesung r = ReportLesen(datei.text);
    if (!r.seitenzeile || !r.objektzeile) return {};
    return {true, datei.name, datei.text};
}

void ReportFrage(Designer& d, Oberflaeche& ui) {
    d.gespeichert = true;
    if (dienste().dialoge->Frage(
            QStringLiteral("Wollen Sie auf einen bereits besthenden Report zurückgreifen?"))) {
        ui.dateiauswahl(QStringLiteral("open"));
        return;
    }
    NeuerReport(d);
    ui.zeigen();
}

void ReportNeu(Designer& d, Oberflaeche& ui) {
    if (!AenderungenSichern(d, ui)) return;
    d.gespeichert = true;
    NeuerReport(d);
    ui.zeigen();
}

void ReportOeffnen(Designer& d, Oberflaeche& ui) {
    if (!AenderungenSichern(d, ui)) return;
    ReportFrage(d, ui);
}

bool ReportSchreiben(Designer& d) {
    if (!ReportDateiSchreiben(d.report, d.ordner, d.dateiname, Druckprogramm::Reportgenerator))
        return false;
    d.gespeicherterText.clear();
    d.gespeichert = true;
    return true;
}

void ReportSpeichern(Designer& d, Oberflaeche& ui) {
    if (d.gespeichert) return;
    if (!HatDatei(d)) {
        ui.dateiauswahl(QStringLiteral("save"));
        return;
    }
    switch (SpeichernFragen()) {
    case Knopf::Ja:
        ReportSchreiben(d);
        break;
    case Knopf::Nein:
        d.gespeichert = true;
        break;
    default: // cancelled: the report stays as it is, changed
        break;
    }
}

void ProgrammBeenden(Designer& d, Oberflaeche& ui) {
    if (d.gespeichert) {
        if (dienste().dialoge->Frage(QStringLiteral("Programm beenden?"), Symbol::Frage, 1))
            ui.beenden();
        return;
    }
    ReportSpeichern(d, ui);
    if (d.gespeichert) ui.beenden();
}

void OeffnenFehlgeschlagen(Oberflaeche& ui) {
    if (dienste().dialoge->Frage(
            QStringLiteral("Datei nicht vorhanden oder fehlerhaft! Vorgang erneut auslösen?")))
        ui.dateiauswahl(QStringLiteral("open"));
    else
        ui.beenden();
}

void DateiGewaehltOeffnen(Designer& d, Oberflaeche& ui, const Dateiziel& wahl) {
    const Reportinhalt inhalt = wahl.vorhanden ? ReportdateiPruefen(wahl.pfad) : Reportinhalt{};
    if (!inhalt.gueltig) {
        OeffnenFehlgeschlagen(ui);
        return;
    }
    d.ordner = wahl.ordner;
    d.dateiname = wahl.name;
    d.gespeicherterText = inhalt.text;
    d.report.name = inhalt.name;
    AnsichtVorbereiten(d);
    ui.zeigen();
}

void DateiGewaehltSpeichern(Designer& d, Oberflaeche& ui, const Dateiziel& wahl) {
    if (!ui.ueberschreiben || ui.ueberschreiben(wahl.pfad)) {
        d.ordner = wahl.ordner;
        d.dateiname = wahl.name;
        ReportSchreiben(d);
    }
    ui.zeigen();
}
