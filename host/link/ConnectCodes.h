#pragma once

namespace z83 {

// The codes the connection manager sends on the connect-status channel. A port error the
// facility cannot explain further travels as its own code (100 and above, QtSerialPort.h).
//
// No serial port whose name fits the device was found.
inline constexpr int kNoPortFoundCode = 2;
// A port opened but nothing behind it confirmed the greeting (a device still booting for too
// long, or another kind of serial device).
inline constexpr int kDeviceNotAnsweringCode = 3;
// The user may not open the port (not in the serial-port group).
inline constexpr int kPortPermissionDeniedCode = 4;
// Another program holds the port open.
inline constexpr int kPortBusyCode = 5;

// The device confirms what it is sent, but its answers to the downloads hold nothing the link can
// decode (another kind of device, or a line that damages every answer): nothing is read from it.
inline constexpr int kDeviceUnreadableCode = 6;

// Codes that name a port: they travel with the port's path so the screen can say which.
inline bool connectCodeNamesPort(int code) {
    return code == kDeviceNotAnsweringCode || code == kPortPermissionDeniedCode || code == kPortBusyCode ||
           code == kDeviceUnreadableCode;
}

}  // namespace z83
