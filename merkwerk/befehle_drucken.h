#pragma once

class Druckpanel;
class Hauptfenster;

// "&Drucken..." (Ctrl+D, toolbar button 0), the print panel, and the report
// list that the start reads once the card file is open.
Druckpanel* DruckbefehleAnlegen(Hauptfenster& f);
