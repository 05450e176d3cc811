// What every benchmark program prints for "make bench": the one result line per goal that
// scripts/bench-table gathers into the closing table, beside the allocation count. Include it
// in the program's one source file that has main, and nowhere else (see BenchCounting.h).
#pragma once

#include <cstdio>

#include "BenchCounting.h"

namespace bench
{
// Progress lines reach a pipe (make bench keeps a log of them) as they are printed.
inline const bool g_bLineBuffered = std::setvbuf(stdout, nullptr, _IOLBF, 0) == 0;

// One line of the closing table, tab-separated: what was measured, its figure, the peer it is
// set against and its figure, their ratio, the goal for the ratio (">= 1.0", "<= 1.25"), and
// the allocations per row (a negative count: not measured in this process).
inline void PrintResult(const char* pszWhat, double dFigure, const char* pszUnit, const char* pszPeer,
                        double dPeerFigure, const char* pszGoal, double dAllocationsPerRow)
{
    // Small figures (MiB, speed-ups) keep a decimal; rows per second need none.
    const auto digits = [](double dValue) { return dValue < 100 ? 1 : 0; };
    const double dRatio = dPeerFigure > 0 ? dFigure / dPeerFigure : 0.0;
    std::printf("RESULT\t%s\t%.*f %s\t%s: %.*f %s\t%.2f\t%s\t", pszWhat, digits(dFigure), dFigure, pszUnit, pszPeer,
                digits(dPeerFigure), dPeerFigure, pszUnit, dRatio, pszGoal);
    if (dAllocationsPerRow < 0)
        std::printf("-\n");
    else
        std::printf("%.2f\n", dAllocationsPerRow);
    std::fflush(stdout);
}
} // namespace bench
