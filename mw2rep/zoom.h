#pragma once

// Zoom beyond the five steps of the list: the mouse wheel with Ctrl goes
// through a finer ladder of steps that holds those five, about the point
// under the pointer, and "An Fenster anpassen" fits the sheet into the view.

#include "designer.h"

#include <QPointF>
#include <QSizeF>

#include <array>

constexpr std::array<double, 16> kZoomstufen = {0.1, 0.15, 0.2, 0.25, 0.33, 0.5, 0.67, 0.75,
                                                1.0, 1.25, 1.5, 1.75, 2.0,  2.5, 3.0,  4.0};
constexpr double kZoomMinimum = 0.1;
constexpr double kZoomMaximum = 4.0;

// The next step of the ladder from `zoom` up (richtung > 0) or down; a
// zoom between steps goes to the neighbouring one, the ends stay.
double NaechsteZoomstufe(double zoom, int richtung);

// The zoom at which the whole sheet fits a view of that size (screen
// twips), within the limits.
double FensterZoom(const Designer& d, QSizeF sicht);

// Any zoom within the limits; the list shows its step when it is one of
// the five. Redraws when not setting up and the factor changed.
void ZoomFreiSetzen(Designer& d, double zoom);

// Where the view must start (canvas twips from the canvas's corner) so that
// the point of the sheet under the pointer stays there: `zeiger` is the
// pointer on the canvas before, `ansicht` the view's start before.
QPointF AnsichtNachZoom(QPointF zeiger, QPointF ansicht, double vorher, double nachher);
