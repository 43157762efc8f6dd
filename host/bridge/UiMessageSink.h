#pragma once

#include <vector>

#include "host/records/DynamicsRecord.h"

namespace z83 {

struct EqBypassed;
struct EqPoint;
struct Presets;
struct Volume;

// Where the device state goes on its way to the UI module: one operation per message channel
// that carries device state or a menu command. The shell's AppBridge is the one in the program.
class UiMessageSink {
public:
    virtual ~UiMessageSink() = default;

    virtual void sendEqBypassed(const EqBypassed& record) = 0;
    virtual void sendEqPoints(const std::vector<EqPoint>& bands) = 0;
    virtual void sendPresets(const Presets& record) = 0;
    virtual void sendVolume(const Volume& record) = 0;
    virtual void sendDrcdre(const Crcdre& record) = 0;
    virtual void sendCompressor(const Compressor& record) = 0;
    virtual void sendLimiter(const Limiter& record) = 0;
    virtual void sendExportTxtMessage() = 0;
    virtual void sendImportTxtMessage() = 0;
};

}  // namespace z83
