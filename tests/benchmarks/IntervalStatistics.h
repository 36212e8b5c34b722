/*
 * Sorts a copy of a series, picks percentiles by nearest rank and prints them beside the period
 * expected from the packet rate.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

// Figures of a series of packet intervals (milliseconds), for the sender benchmarks.
struct IntervalStatistics {
    std::size_t count = 0;
    double median = 0, p1 = 0, p99 = 0, mean = 0, standardDeviation = 0;

    static IntervalStatistics of(std::vector<double> intervals)
    {
        IntervalStatistics s;
        s.count = intervals.size();
        // Without this return, size() - 1 in `at` would wrap round; an empty series keeps its
        // zeros.
        if (intervals.empty())
            return s;
        std::sort(intervals.begin(), intervals.end());
        const auto at = [&](double fraction) {
            // Nearest rank, no interpolation, so `intervals` must be sorted first: of 4 values the
            // median is index lround(1.5) = 2, the upper middle one.
            return intervals[std::size_t(std::lround(fraction * double(intervals.size() - 1)))];
        };
        s.median = at(0.5);
        s.p1 = at(0.01);
        s.p99 = at(0.99);
        s.mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / double(intervals.size());
        double squares = 0;
        for (double interval : intervals)
            squares += (interval - s.mean) * (interval - s.mean);
        // Divides by n, not n - 1, so a single interval gives 0.
        s.standardDeviation = std::sqrt(squares / double(intervals.size()));
        return s;
    }

    void print(const char* what, double packetsPerSecond, double cpuPercent) const
    {
        // The target is the period in ms: 40 packets a second give 25.
        std::printf("%-6s %5.1f pps: %zu intervals, median %.3f ms (target %.3f), p1 %.3f ms, p99 %.3f ms, "
                    "spread p99 - p1 %.3f ms, stddev %.3f ms, CPU %.2f %% of a core\n",
            what, packetsPerSecond, count, median, 1000.0 / packetsPerSecond, p1, p99, p99 - p1, standardDeviation,
            cpuPercent);
    }
};
