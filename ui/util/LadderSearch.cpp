/*
 * Moves along a ladder, a vector of values in ascending order, either by rung index or from a
 * value that may lie between rungs. The functions keep no state, and the binary searches depend on
 * that ordering. takeClose deals with an empty ladder itself and leaves the search to rungsAround,
 * which reads both end rungs.
 */
#include "ui/util/LadderSearch.h"

#include <algorithm>

namespace dsp_panel {

int stepLadderPosition(const std::vector<double>& ladder, int position, int rungs) {
    if (ladder.empty())
        return -1;
    const int next = position < 0 ? 0 : position + rungs;
    return std::clamp(next, 0, static_cast<int>(ladder.size()) - 1);
}

double stepFromValue(const std::vector<double>& ladder, double value, int rungs) {
    if (ladder.empty() || rungs == 0)
        return value;
    const int last = static_cast<int>(ladder.size()) - 1;
    // The first rung above the value going up, the last rung below it going down; a rung itself counts
    // as its own neighbour, so that it moves a whole step.
    int position;
    if (rungs > 0) {
        // With rungs 10, 20, 30 and one step up, both 20 and 25 find index 2, the rung 30. Finding
        // it already counts as the first step, hence rungs - 1 below.
        position = static_cast<int>(std::upper_bound(ladder.begin(), ladder.end(), value) - ladder.begin());
        position += rungs - 1;
    } else {
        // One step down from 25 finds index 2 and lands on 1, the rung 20; from 20 itself it lands
        // on 10.
        position = static_cast<int>(std::lower_bound(ladder.begin(), ladder.end(), value) - ladder.begin()) - 1;
        position += rungs + 1;
    }
    return ladder[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

double nearestRung(const std::vector<double>& ladder, double value, double start, double end) {
    double lower = start;
    double upper = end;
    for (double rung : ladder) {
        if (rung <= value) {
            lower = rung;
        } else {
            upper = rung;
            break;
        }
    }
    return value - lower <= upper - value ? lower : upper;
}

RungsAround rungsAround(const std::vector<double>& ladder, double value) {
    if (value <= ladder.front())
        return {ladder.front(), ladder.front()};
    if (value >= ladder.back())
        return {ladder.back(), ladder.back()};
    // The checks above leave a value between the end rungs, so the bound is neither the first rung
    // nor past the last.
    const auto upper = std::upper_bound(ladder.begin(), ladder.end(), value);
    return {*(upper - 1), *upper};
}

double takeClose(const std::vector<double>& ladder, double value) {
    if (ladder.empty())
        return value;
    const auto [below, above] = rungsAround(ladder, value);
    return above - value < value - below ? above : below;
}

}  // namespace dsp_panel
