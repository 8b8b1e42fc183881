#pragma once

// The median of several timed runs, for the benchmarks: `vorher` runs
// before each run, outside the clock.

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

template <class F, class V = void (*)()>
double MedianMs(
    int laeufe, F&& f, V&& vorher = [] {}) {
    std::vector<double> zeiten;
    for (int i = 0; i < laeufe; ++i) {
        vorher();
        QElapsedTimer t;
        t.start();
        f();
        zeiten.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}
