#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>

// The console's report, keeping the time each benchmark stands for so that ratios can be
// printed after the table: with repetitions their median, otherwise its single run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    std::set<std::string> medians;

protected:
    // Keeps `run`'s time if it stands for its benchmark; true when it is a single run taken
    // (no median has come for it), whose counters then stand for it too.
    bool keepTime(const Run& run) {
        const std::string name = run.run_name.str();
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            times[name] = run.GetAdjustedRealTime();
            medians.insert(name);
        } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.count(name)) {
            times[name] = run.GetAdjustedRealTime();
            return true;
        }
        return false;
    }
};
