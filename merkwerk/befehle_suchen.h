#pragma once

class Hauptfenster;

// "&Suchen..." (F5, toolbar button 9) and "&Ersetzen..." (Ctrl+F5) with
// their dialog.
void SuchbefehleAnlegen(Hauptfenster& f);
