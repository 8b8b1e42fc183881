#pragma once

// Fitting the memory model's weights to one learner's review log: the
// chance of recall the model predicts before each rating on a later day is
// compared with whether the card was known, and the weights move by
// gradient descent (Adam) on the mean log loss, each kept within its bounds.

#include "gedaechtnismodell.h"

#include <QDateTime>
#include <QtGlobal>

#include <vector>

// One row of the review log.
struct Wiederholung {
    qint32 karte = 0;
    QDateTime zeit;
    Note note = Note::Ja;
};

// Below this many ratings on a later day the log says too little.
constexpr int AnpassungMindestens = 1000;

struct Anpassung {
    Modellparameter parameter; // the start when nothing was fitted
    int bewertungen = 0;       // ratings a prediction was made for
    bool angepasst = false;
    double verlustVorher = 0, verlustNachher = 0; // mean log loss
    // Mean predicted chance of recall over those ratings, with the old and
    // the new weights, beside the share actually known.
    double vorhersageVorher = 0, vorhersageNachher = 0, tatsaechlich = 0;
};

// Mean log loss and mean prediction of the log under these weights; the
// log in any order.
struct Bewertungsguete {
    double verlust = 0;
    double vorhersage = 0;
    double tatsaechlich = 0;
    int bewertungen = 0;
};
Bewertungsguete GueteBerechnen(const std::vector<Wiederholung>& log, const Modellparameter& w);

Anpassung ParameterAnpassen(const std::vector<Wiederholung>& log, const Modellparameter& start,
                            int schritte = 150, int mindestens = AnpassungMindestens);
