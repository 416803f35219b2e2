#pragma once
// The position counter of an axis: a wrap-around axis (soft limits enclosing the counter
// range) counts round within CNTL..CNTM; any other axis is limited to LIML..LIMM.
#include "StoredData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qlnk {

struct Counter {
    bool wraps = false;
    double lo = 0, hi = 0;  // counter range of a wrap-around axis, else the soft limits

    explicit Counter(const Words &live)
    {
        double cntm = live[P_CNTM], cntl = live[P_CNTL];
        double limm = live[P_LIMM], liml = live[P_LIML];
        wraps = limm >= cntm && liml <= cntl && cntm > cntl;
        lo = wraps ? cntl : std::min(limm, liml);
        hi = wraps ? cntm : std::max(limm, liml);
    }
    double span() const { return hi - lo + 1; }
    double wrap(double pos) const
    {
        double r = std::fmod(pos - lo, span());
        return lo + (r < 0 ? r + span() : r);
    }
    static int32_t toWord(double pos)
    {
        double p = std::nearbyint(std::clamp(pos, -2147483648.0, 2147483647.0));
        return int32_t(p);
    }
};

}  // namespace qlnk
