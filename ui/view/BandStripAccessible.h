#pragma once

#include "ui/view/BandStrip.h"

namespace dsp_panel {

// Screen readers see a band strip as 31 columns named "Band N", each with its type, gain, frequency
// and Q as children that carry their current values (and take new ones).

// Installs, once per process, the factory that gives every band strip its accessible interface.
void installBandStripAccessibility();
// Tells assistive tools that the strip's focus has moved to `part` of band `band`.
void announceBandStripFocus(BandStrip* strip, int band, BandStrip::Part part);
// Tells them that the value of `part` of band `band` changed.
void announceBandStripValue(BandStrip* strip, int band, BandStrip::Part part);

}  // namespace dsp_panel
