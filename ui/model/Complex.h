#pragma once

namespace dsp_panel {

// A complex number with the few value operations the response evaluation needs.
struct Complex {
    double re = 0.0;
    double im = 0.0;

    constexpr Complex mul(Complex o) const { return {re * o.re - im * o.im, re * o.im + im * o.re}; }
    // (re + j·im) / (o.re + j·o.im)
    constexpr Complex div(Complex o) const {
        const double norm = o.re * o.re + o.im * o.im;
        return {(re * o.re + im * o.im) / norm, (im * o.re - re * o.im) / norm};
    }
    constexpr Complex add(Complex o) const { return {re + o.re, im + o.im}; }
    constexpr Complex addNum(double n) const { return {re + n, im}; }
    constexpr Complex mulNum(double n) const { return {re * n, im * n}; }

    friend constexpr bool operator==(const Complex&, const Complex&) = default;
};

}  // namespace dsp_panel
