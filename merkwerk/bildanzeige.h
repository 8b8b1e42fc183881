#pragma once

// The card's picture in place of its definition, and importing a picture
// into the picture folder.

#include <QSize>
#include <QString>

class frmMain;

// The size of a w x h picture fitted into a W x H box with its proportions
// kept: it fills the box in one direction, enlarged or shrunk.
QSize BildGroesse(QSize bild, QSize box);

// Shows the current card's picture in place of the definition when it has
// one whose file exists (and the test does not ask for the definition);
// else the definition.
void BildAnzeigen(frmMain& f);

// Fits the shown picture into the definition field's box again.
void BildEinpassen(frmMain& f);

// Shows the definition field and hides the picture.
void DefinitionZeigen(frmMain& f);

// The file chooser's OK in mode "bmp": copies the file into the picture
// folder (unless it lies there) and makes it the current card's picture.
void GrafikImportieren(frmMain& f, const QString& name, const QString& ordner, const QString& pfad,
                       bool vorhanden);
