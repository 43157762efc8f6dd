#include "measure/pipewire/PipeWireModule.h"

#include "measure/pipewire/PipeWireBackend.h"

// A C symbol, named as kCreateAudioBackendSymbol says.
extern "C" __attribute__((visibility("default"))) z83::measure::AudioBackend*
z83_create_pipewire_backend() {  // NOLINT(readability-identifier-naming)
    return new z83::measure::PipeWireBackend();
}
