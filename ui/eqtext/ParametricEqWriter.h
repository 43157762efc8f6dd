#pragma once

#include "ui/model/Peq.h"

#include <string>
#include <vector>

namespace dsp_panel::parametric_eq {

// The bands as a parametric equaliser file: "Preamp: 0.0 dB", then one ON filter line for every band in
// band order, flat ones included, so that reading the file back puts each band in its place:
//   Filter 1: ON PK Fc 20.1 Hz Gain 0.0 dB Q 1.00
// Peaking, low and high shelves are written PK, LSC and HSC; the other filter types the graph draws
// (low-pass, high-pass, band-pass, notch, all-pass) under the tools' names LPQ, HPQ, BP, NO and AP with
// their Fc and Q, and any type the graph draws flat as a flat PK. Numbers are written with "." whatever
// the locale: the frequency in its shortest form, the gain with one decimal, Q with two. Lines end in LF.
std::string writeParametricEq(const std::vector<Peq>& bands);

}  // namespace dsp_panel::parametric_eq
