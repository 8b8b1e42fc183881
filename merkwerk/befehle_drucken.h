#pragma once

class Druckpanel;
class frmMain;

// "&Drucken..." (Ctrl+D, toolbar button 0), the print panel, and the report
// list that the start reads once the card file is open.
Druckpanel* DruckbefehleAnlegen(frmMain& f);
