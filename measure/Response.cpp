#include "measure/Response.h"

#include <cmath>

namespace z83::measure {

std::vector<double> logGrid(double lowest, double highest) {
    std::vector<double> grid;
    if (!(lowest > 0) || !(highest >= lowest))
        return grid;
    const double octaves = std::log2(highest / lowest);
    const auto points = static_cast<int>(std::floor(octaves * kGridPointsPerOctave + 1e-9));
    grid.reserve(static_cast<std::size_t>(points) + 1);
    for (int i = 0; i <= points; ++i)
        grid.push_back(lowest * std::exp2(static_cast<double>(i) / kGridPointsPerOctave));
    return grid;
}

}  // namespace z83::measure
