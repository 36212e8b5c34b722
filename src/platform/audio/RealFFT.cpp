/*
 * Wraps an FFTW real-to-complex plan together with the two arrays it is bound to. Callers fill
 * input(), call run() and then read binPower() or output().
 */
#include "platform/audio/RealFFT.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>
#include <numbers>

RealFFT::RealFFT(uint32_t size)
    : size_(size)
{
    input_ = fftwf_alloc_real(size);
    output_ = reinterpret_cast<std::complex<float>*>(fftwf_alloc_complex(size / 2 + 1));
    // A failed allocation leaves plan_ null, so isValid() reports false and run() does nothing.
    if (!input_ || !output_)
        return;
    std::fill_n(input_, size, 0.0f);
    plan_ = fftwf_plan_dft_r2c_1d(
        static_cast<int>(size), input_, reinterpret_cast<fftwf_complex*>(output_), FFTW_ESTIMATE);
}

RealFFT::~RealFFT()
{
    if (plan_)
        fftwf_destroy_plan(plan_);
    fftwf_free(output_);
    fftwf_free(input_);
}

void RealFFT::run()
{
    if (plan_)
        fftwf_execute(plan_);
}

float RealFFT::binPower(uint32_t bin) const
{
    // A real transform's bin holds half of the sine's amplitude times the frame size.
    const float scale = 2.0f / static_cast<float>(size_);
    // A centred sine of amplitude 0.5 scales back to 0.5 here, and norm() squares it to 0.25.
    return std::norm(output_[bin] * scale);
}

std::vector<float> RealFFT::hannWindow(uint32_t size)
{
    std::vector<float> window(size);
    // Dividing by size rather than size - 1 makes the window periodic: size 4 gives 0, 1, 2, 1,
    // whose mean is 1.
    for (uint32_t n = 0; n < size; ++n)
        window[n]
            = 1.0f - std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(size));
    return window;
}
