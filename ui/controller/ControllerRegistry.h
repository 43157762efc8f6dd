#pragma once

#include "ui/controller/BaseController.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace dsp_panel {

// Holds one controller per class and owns every controller put into it. Screens and channel clients find
// a controller by its class.
class ControllerRegistry {
public:
    // The panel's process-wide registry.
    static ControllerRegistry& shared();

    ControllerRegistry() = default;
    // Later controllers watch earlier ones (the editing history watches them all), so they go first.
    ~ControllerRegistry() {
        while (!owned_.empty())
            owned_.pop_back();
    }
    ControllerRegistry(const ControllerRegistry&) = delete;
    ControllerRegistry& operator=(const ControllerRegistry&) = delete;

    // Registers `controller` under its class and runs its init hook. A later controller of the same class
    // takes over the lookup; the earlier one stays alive, as views may still hold it.
    template <class T>
    T& put(std::unique_ptr<T> controller) {
        T& registered = *controller;
        byClass_[std::type_index(typeid(T))] = &registered;
        owned_.push_back(std::move(controller));
        registered.onInit();
        return registered;
    }

    // The controller registered under class T, or null.
    template <class T>
    T* find() const {
        const auto it = byClass_.find(std::type_index(typeid(T)));
        return it == byClass_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // As find, but a missing controller is an error.
    template <class T>
    T& get() const {
        if (T* controller = find<T>())
            return *controller;
        throw std::logic_error(std::string("no controller registered for ") + typeid(T).name());
    }

private:
    std::vector<std::unique_ptr<BaseController>> owned_;
    std::unordered_map<std::type_index, BaseController*> byClass_;
};

}  // namespace dsp_panel
