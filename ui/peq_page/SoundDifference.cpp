/*
 * Compares two sound states part by part and joins one phrase for each part that differs, in a
 * fixed order from the bands to the limiter. Differing bands are only counted, not named.
 */
#include "ui/peq_page/SoundDifference.h"

#include "ui/generated/intl/S.h"
#include "ui/util/FixedText.h"

#include <QStringList>

#include <algorithm>

namespace dsp_panel {

QString soundDifference(const SoundState& kept, const SoundState& now) {
    const S& s = S::of();
    QStringList parts;
    int bands = 0;
    for (std::size_t i = 0; i < std::max(kept.bands.size(), now.bands.size()); ++i) {
        // The size tests come first, so neither list is read past its end. A band that only one
        // side has counts as different: 31 bands against 30 otherwise equal ones give 1.
        const bool differs = i >= kept.bands.size() || i >= now.bands.size() || kept.bands[i] != now.bands[i];
        bands += differs ? 1 : 0;
    }
    if (bands == 1)
        parts << s.history_one_band();
    else if (bands > 1)
        parts << s.history_bands().arg(bands);
    if (kept.volume != now.volume)
        parts << s.history_volume().arg(toFixedText(kept.volume, 1));
    if (kept.bypassed != now.bypassed)
        parts << (kept.bypassed ? s.history_bypass_on() : s.history_bypass_off());
    if (kept.drcdre != now.drcdre)
        parts << s.history_drcdre();
    if (kept.compressor != now.compressor)
        parts << s.history_compressor();
    if (kept.limiter != now.limiter)
        parts << s.history_limiter();
    return parts.isEmpty() ? s.history_same() : parts.join(s.history_separator());
}

}  // namespace dsp_panel
