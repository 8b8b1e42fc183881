#pragma once

class Dateiauswahl;
class Hauptfenster;

// The card commands, the card file commands that use the file chooser, the
// picture command with its button, and the stack moves with their keys and
// the right mouse button over the list.
void KartenbefehleAnlegen(Hauptfenster& f);

// The file chooser panel of the message window; made on first use, so that
// other commands can add their modes to it.
Dateiauswahl& Dateiauswahlpanel(Hauptfenster& f);
