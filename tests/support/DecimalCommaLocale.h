#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace z83::test {

// The process's C locale switched to German, where printf writes "-20,000000", for the life of this
// object; the locale before it is put back afterwards. A machine that lacks the locale fails the test
// that asks for it: `scripts/setup` generates it. Tests check `active()` before relying on it.
class DecimalCommaLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    DecimalCommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, kName) == nullptr) {
            ADD_FAILURE() << "this test needs the locale " << kName
                          << ", which this machine lacks: run scripts/setup, which generates it";
            return;
        }
        char written[16];
        std::snprintf(written, sizeof written, "%.1f", 1.5);
        active_ = std::string(written) == "1,5";
        if (!active_)
            ADD_FAILURE() << "the locale " << kName << " writes 1.5 as " << written << ", not with a decimal comma";
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

}  // namespace z83::test
