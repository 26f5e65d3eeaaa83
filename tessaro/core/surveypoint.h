// SPDX-License-Identifier: MIT
// The statistics of one graph bar: mean, peak and newest value of what was taken in.
#pragma once

#include <cstdint>

class cSurveyPoint {
public:
    // One value of one sample.
    void AddValue(double value)
    {
        if (valueCount == 0)
            latest = value;
        total += value;
        ++valueCount;
        ++sampleCount;
        peak = value > peak ? value : peak;
    }
    // n values of one sample; the newest value is their mean. The running total and peak
    // stay in locals while the values are taken in, in the same order as one by one, and
    // are stored once: `values` could point into this point, so the compiler would
    // otherwise store them after every add. Only the first sample taken in needs the sum
    // of its own values (for `latest`). Inlined with a constant n (the seven elements) the
    // loop unrolls completely, leaving only the adds and the maxima.
    void AddValues(const double *values, int n)
    {
        double newTotal = total;
        double newPeak = peak;
#pragma GCC unroll 8
        for (int i = 0; i < n; ++i) {
            const double value = values[i];
            newTotal += value;
            newPeak = value > newPeak ? value : newPeak;  // branch-free max
        }
        if (valueCount == 0 && n > 0) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += values[i];
            latest = sum / n;
        }
        total = newTotal;
        peak = newPeak;
        valueCount += n;
        ++sampleCount;
    }

    void SetIndex(int32_t i) { index = i; }
    void SetFlagged(bool f) { flagged = f; }
    bool IsFlagged() const { return flagged; }
    bool IsValid() const { return valueCount >= 1 && index != -1; }
    int32_t GetSampleCount() const { return sampleCount; }
    int32_t GetValueCount() const { return valueCount; }

    // Only for a valid point (a programming error otherwise).
    int32_t GetIndex() const;
    double GetMean() const;
    double GetPeak() const;
    double GetLatest() const;

private:
    int32_t index = -1;
    double total = 0.0;
    double latest = 0.0;
    double peak = -2147483648.0;
    int32_t valueCount = 0;
    int32_t sampleCount = 0;
    bool flagged = false;
};
