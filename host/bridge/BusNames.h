#pragma once

namespace z83 {

// The running panel's device on the session bus (packaging/dbus/com.tarn.TarnDSP.Device.xml): the panel
// serves it, z83ctl uses it.
inline constexpr const char* kBusServiceName = "com.tarn.TarnDSP";
inline constexpr const char* kBusObjectPath = "/com/tarn/TarnDSP/Device";
inline constexpr const char* kBusInterface = "com.tarn.TarnDSP.Device";
// The prefix of the service's own errors; the last part names the kind (InvalidArgument, NotConnected, ...).
inline constexpr const char* kBusErrorPrefix = "com.tarn.TarnDSP.Error.";

}  // namespace z83
