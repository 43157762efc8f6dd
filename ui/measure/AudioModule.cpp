#include "ui/measure/AudioModule.h"

#include "measure/pipewire/PipeWireModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace dsp_panel::measure_window {

namespace {

using z83::measure::AudioError;
using z83::measure::Reason;
using z83::measure::ReasonCode;

// The folder of the library that holds this function (libdsp_panel.so, where the modules are installed).
std::filesystem::path ownFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

std::vector<std::filesystem::path> candidates(const std::string& fileName) {
    std::vector<std::filesystem::path> paths;
    if (const char* folder = std::getenv("Z83_MODULE_DIR"); folder != nullptr && *folder != '\0')
        paths.push_back(std::filesystem::path(folder) / fileName);
    if (const auto own = ownFolder(); !own.empty())
        paths.push_back(own / fileName);
    // The build tree keeps each module in its own folder.
    for (const char* folder : {Z83_BUILD_MEASURE_MODULE_DIR, Z83_BUILD_SIM_MODULE_DIR})
        paths.push_back(std::filesystem::path(folder) / fileName);
    return paths;
}

// dlopen and dlerror are one state per process: one load at a time.
std::mutex& loadMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void* moduleSymbol(const std::string& fileName, const char* symbol) {
    const std::lock_guard lock(loadMutex());
    std::string tried;
    for (const auto& path : candidates(fileName)) {
        if (!std::filesystem::is_regular_file(path))
            continue;
        // Never closed: a backend's code must stay mapped while anything of it may still run.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = dlerror();
            tried += (tried.empty() ? "" : "; ") + std::string(error != nullptr ? error : path.string());
            continue;
        }
        if (void* found = dlsym(handle, symbol))
            return found;
        throw AudioError(AudioError::Kind::noServer, {ReasonCode::moduleNoEntryPoint, {path.string(), symbol}});
    }
    throw AudioError(AudioError::Kind::noServer, tried.empty()
                                                     ? Reason{ReasonCode::moduleNotFound, {fileName}}
                                                     : Reason{ReasonCode::moduleNotLoaded, {fileName, tried}});
}

std::unique_ptr<z83::measure::AudioBackend> loadAudioModule(const std::string& fileName) {
    auto* create = reinterpret_cast<z83::measure::CreateAudioBackend>(
        moduleSymbol(fileName, z83::measure::kCreateAudioBackendSymbol));
    return std::unique_ptr<z83::measure::AudioBackend>(create());
}

std::unique_ptr<z83::measure::AudioBackend> loadPipeWireBackend() {
    return loadAudioModule("z83-measure-pipewire.so");
}

}  // namespace dsp_panel::measure_window
