#pragma once

#include "measure/AudioBackend.h"

#include <memory>
#include <string>

// The measurement's audio backend, loaded when a measurement first needs it: the module
// z83-measure-pipewire.so is opened with dlopen beside the panel's own library (the build tree's
// module when the panel runs from there), so the panel's start-up loads nothing of libpipewire.
namespace dsp_panel::measure_window {

// Opens the module `fileName` (with its suffix) and finds `symbol` in it. Throws z83::measure::AudioError
// (noServer, with what was tried) when the module cannot be opened or lacks the symbol. The module stays
// loaded for the rest of the run.
void* moduleSymbol(const std::string& fileName, const char* symbol);

// The backend of the module `fileName` (with its suffix). Throws z83::measure::AudioError (noServer, with
// what was tried) when the module cannot be opened or lacks its entry point. The module stays loaded for
// the rest of the run; the backend may be destroyed at any time.
std::unique_ptr<z83::measure::AudioBackend> loadAudioModule(const std::string& fileName);

// The PipeWire backend's module.
std::unique_ptr<z83::measure::AudioBackend> loadPipeWireBackend();

}  // namespace dsp_panel::measure_window
