#pragma once

#include "plattform/systemdrucker.h"

#include <optional>

class QWidget;

// The system's print dialog to choose a queue or a PDF file for the runs
// to come; the choice so far is preselected. No value when the user
// cancels. `pdfVorschlag` is the file offered when the user picks the PDF.
std::optional<Druckerwahl> DruckerWaehlen(QWidget* eltern, const Druckerwahl& bisher,
                                          const QString& pdfVorschlag);
