#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

typedef struct fftwf_plan_s* fftwf_plan;

// A forward FFT of real single-precision frames of one size, planned once. Planning is not
// thread-safe, so objects are made on one thread; run() may then be called from any single
// thread at a time.
class RealFFT {
public:
    // `size` frames; the output holds size / 2 + 1 bins.
    explicit RealFFT(uint32_t size);
    ~RealFFT();
    RealFFT(const RealFFT&) = delete;
    RealFFT& operator=(const RealFFT&) = delete;

    bool isValid() const { return plan_ != nullptr; }
    uint32_t size() const { return size_; }
    std::span<float> input() { return {input_, size_}; }
    std::span<const std::complex<float>> output() const { return {output_, size_ / 2 + 1}; }
    void run();
    // The power of one bin, scaled so that a full-scale sine centred on it, taken through
    // hannWindow(), reads 1.
    float binPower(uint32_t bin) const;

    // A Hann window scaled to a mean of 1.
    static std::vector<float> hannWindow(uint32_t size);

private:
    uint32_t size_;
    float* input_ = nullptr;
    std::complex<float>* output_ = nullptr;
    fftwf_plan plan_ = nullptr;
};
