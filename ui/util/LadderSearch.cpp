#include "ui/util/LadderSearch.h"

#include <algorithm>

namespace dsp_panel {

int stepLadderPosition(const std::vector<double>& ladder, int position, bool up) {
    if (ladder.empty())
        return -1;
    const int next = position < 0 ? 0 : (up ? position + 1 : position - 1);
    return std::clamp(next, 0, static_cast<int>(ladder.size()) - 1);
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

double takeClose(const std::vector<double>& ladder, double value) {
    if (ladder.empty())
        return value;
    if (value <= ladder.front())
        return ladder.front();
    if (value >= ladder.back())
        return ladder.back();
    const auto upper = std::upper_bound(ladder.begin(), ladder.end(), value);
    const double below = *(upper - 1);
    if (below == value)
        return below;
    return *upper - value < value - below ? *upper : below;
}

}  // namespace dsp_panel
