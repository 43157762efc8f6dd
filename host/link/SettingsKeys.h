#pragma once

#include <QString>

// The panel's settings store, which z83ctl reads too: its name and the keys both programs use, in one place.
namespace z83::settings {

inline QString organisation() {
    return QStringLiteral("Tarn");
}
inline QString application() {
    return QStringLiteral("Tarn_DSP");
}
// The port that last answered the greeting; it is greeted first next time.
inline QString lastPortKey() {
    return QStringLiteral("lastPort");
}

}  // namespace z83::settings
