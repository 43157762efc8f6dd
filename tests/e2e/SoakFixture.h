#pragma once

#include <chrono>
#include <cstdint>
#include <random>

#include "tests/e2e/PanelFixture.h"

namespace z83::e2e {

// What the soaks share: the whole program against a device that cuts its answers into random
// chunks, and random edits of every kind a user makes, drawn from one seed (Z83_SOAK_SEED, default
// 83) so that a failing run can be played again.
class SoakFixture : public PanelFixture {
protected:
    SoakFixture();

    // The number in the environment variable `name`, or `fallback` when it is unset or not a number.
    static int environmentNumber(const char* name, int fallback);

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <class List>
    double pickFrom(const List& list) {
        return list[static_cast<std::size_t>(pick(0, static_cast<int>(list.size()) - 1))];
    }

    void editBand();
    void editDynamics();
    // One random edit of a band, the bypass flag or a dynamics field.
    void makeRandomEdit();
    // A random edit, then up to `pause` of the event loop, as between a user's gestures.
    void randomEdit(std::chrono::milliseconds pause = std::chrono::milliseconds(2));
    // A preset choice or a save, waited for until the device and the panel have taken it.
    void presetStep();

    std::mt19937 random_;
};

}  // namespace z83::e2e
