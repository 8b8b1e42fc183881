#pragma once

// Rewrites the control words of an RTF fragment as whole words: a rule for
// \fs4 never touches \fs40, a rule for \f1 never \f10 or \fs1. Control
// symbols (\\, \{, \}, \'XX, \~ ...) and text pass unchanged.

#include <QHash>
#include <QString>
#include <QStringView>

struct Kontrollwortregeln {
    // \fN: a number found here becomes its value; any other number becomes
    // andereSchrift, or stays when that is negative.
    QHash<int, int> schriften;
    int andereSchrift = -1;
    // \fsN with groesseVon <= N <= groesseBis becomes \fs groesseNeu.
    int groesseVon = 1;
    int groesseBis = 0;
    int groesseNeu = 0;
    // \par becomes one blank (none when a blank stands in front of it).
    bool absatzAlsLeerzeichen = false;
    // Carriage returns and line feeds go; a control word that one of them
    // ended gets a blank in its place.
    bool zeilenendenEntfernen = false;
};

// The fragment with the rules applied. Groups stay balanced: a "}" without
// its "{" is dropped and groups left open are closed at the end, so that a
// fragment can never close the groups of the document it goes into.
QString KontrollwoerterUmschreiben(QStringView rtf, const Kontrollwortregeln& regeln);
