#pragma once

#include "measure/AudioBackend.h"

namespace z83::measure {

// The entry point of the module z83-measure-pipewire.so, which a program loads with dlopen when a
// measurement starts instead of linking libpipewire at start-up: dlsym finds it under this name.
// The caller owns the backend it returns and destroys it (through AudioBackend's virtual destructor)
// before it unloads the module.
using CreateAudioBackend = AudioBackend* (*)();
inline constexpr const char* kCreateAudioBackendSymbol = "z83_create_pipewire_backend";

}  // namespace z83::measure
