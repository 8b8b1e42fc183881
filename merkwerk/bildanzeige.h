#pragma once

// The card's picture in place of its definition, and importing a picture
// into the picture folder.

#include <QSize>
#include <QString>

class Hauptfenster;

// The size of a w x h picture fitted into a W x H box with its proportions
// kept: it fills the box in one direction, enlarged or shrunk.
QSize BildGroesse(QSize bild, QSize box);

// Shows the current card's picture in place of the definition when it has
// one whose file exists (and the test does not ask for the definition);
// else the definition.
void BildAnzeigen(Hauptfenster& f);

// Fits the shown picture into the definition field's box again.
void BildEinpassen(Hauptfenster& f);

// Shows the definition field and hides the picture.
void DefinitionZeigen(Hauptfenster& f);

// The file chooser's OK in mode "bmp": copies the file into the picture
// folder (unless it lies there) and makes it the current card's picture.
void GrafikImportieren(Hauptfenster& f, const QString& name, const QString& ordner,
                       const QString& pfad, bool vorhanden);
