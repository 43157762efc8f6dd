/*
 * Turns equaliser bands into JSON objects of string values, joins them into an array in band
 * order, and can log a single band.
 */
#include "host/records/EqPoint.h"

#include "host/protocol/Log.h"
#include "host/records/RecordJson.h"

namespace z83 {

std::string EqPoint::toJsonString() const {
    return recordJsonString({
        {"type", intText(type)},
        {"freq", realText(freq)},
        {"gain", realText(gain)},
        {"q", realText(q)},
        {"s", realText(s)},
    });
}

void EqPoint::print() const {
    logFormat("EqPoint type : %d, freq : %f, gain : %f, q : %f, s : %f", type, freq, gain, q, s);
}

std::string eqPointsJsonString(const std::vector<EqPoint>& points) {
    std::string text = "[";
    for (const EqPoint& point : points) {
        // Only the bracket is there before the first band, so no separator is added; an empty list
        // gives "[]".
        if (text.size() > 1) {
            text += ", ";
        }
        text += point.toJsonString();
    }
    return text + "]";
}

}  // namespace z83
