#include "host/shell/SerialDeviceModel.h"

#include "host/shell/AppBridge.h"

namespace z83 {

SerialDeviceModel::SerialDeviceModel(AppBridge& bridge, std::shared_ptr<SerialPortFactory> ports,
                                     SerialModelOptions options)
    : dispatch_(bridge), serialModel_(bridge, std::move(ports), std::move(options)), requests_(serialModel_.writer(), bridge) {
    serialModel_.setFrameHandler([this](const CommandInfo& info) { dispatch_.onUpdateCommandInfo(info); });
}

void SerialDeviceModel::start() { serialModel_.start(); }

void SerialDeviceModel::disconnect() { serialModel_.disconnect(); }

}  // namespace z83
