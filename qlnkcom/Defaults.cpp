/*
 * Builds the factory stored data for an actuator type. typeKind sorts the type number into a kind.
 * shapeOf picks that kind's limits, speeds, point spacing and lead words. defaultParams and
 * defaultPoint then fill the parameter words and each point's words from that shape.
 */
#include "StoredData.h"

#include <climits>
#include <cstddef>

namespace qlnk {

TypeKind typeKind(int type)
{
    struct Range {
        int lo, hi;
    };
    static const Range kLinear[] = {{3, 9},   {16, 25},  {32, 41},   {48, 57},  {64, 73},
                                    {80, 87}, {96, 105}, {112, 121}, {128, 132}};
    // Type 0 is Pulse and 1, 2, 88 and 89 are Rotary. Anything inside a listed range is Linear,
    // and every other value, including negatives and gaps such as 10 to 15, is Pusher.
    if (type == 0)
        return TypeKind::Pulse;
    if (type == 1 || type == 2 || type == 88 || type == 89)
        return TypeKind::Rotary;
    for (const Range &r : kLinear)
        if (type >= r.lo && type <= r.hi)
            return TypeKind::Linear;
    return TypeKind::Pusher;
}

namespace {

struct Shape {
    int32_t cntm, cntl, limm, liml, org, ovcm, inp, vcmd, acmd;
    int32_t pointStep;
    int32_t leadWord, extWord;
};

Shape shapeOf(TypeKind kind)
{
    switch (kind) {
    case TypeKind::Rotary:  // 36 motor turns per output turn at 800 pulses: 28800 pulses
        // The counter range 0..28799 lies inside limits 0..28799, so Counter treats the axis as
        // wrap-around. The INT_MAX/INT_MIN counters of the other kinds never lie inside their
        // limits, so those axes do not wrap.
        return {28799, 0, 28799, 0, 5, 500, 4, 2500, 300, 1800, 0x00012400, 0x24000000};
    case TypeKind::Pusher: return {INT_MAX, INT_MIN, 40000, 0, 8, 400, 10, 2000, 200, 2500, 0x00010100, 0x01000000};
    case TypeKind::Linear:
    case TypeKind::Pulse: break;
    }
    return {INT_MAX, INT_MIN, 80000, 0, 8, 500, 10, 2500, 300, 5000, 0x00010100, 0x01000000};
}

Words defaultParams(int type, const Shape &s)
{
    Words p {};
    p[P_CNTM] = s.cntm;
    p[P_CNTL] = s.cntl;
    p[P_LIMM] = s.limm;
    p[P_LIML] = s.liml;
    // The zone's upper edge sits at half the upper limit after integer division: 40000 for Linear,
    // 20000 for Pusher and 14399 for Rotary.
    p[P_ZONM] = s.limm / 2;
    p[P_ZONL] = s.liml;
    p[P_ORG] = s.org;
    p[P_FPIO] = 0x04;
    p[P_OVCM] = s.ovcm;
    p[P_OACC] = 100;
    p[0x0C] = 10;  // RTIM
    p[P_INP] = s.inp;
    p[P_VCMD] = s.vcmd;
    p[P_ACMD] = s.acmd;
    p[P_SPOW] = 90;
    p[P_DPOW] = 180;
    p[P_PLG0] = 5;
    p[P_TYPE] = type;
    p[P_ODPW] = 112;
    p[0x1A] = 100;              // OTIM
    p[P_ZRCT] = INT_MIN + 400;  // turnover distance 400 with bit 31 set
    return p;
}

Words defaultPoint(int p, TypeKind kind, const Shape &s)
{
    Words w {};
    // Points are spaced evenly from zero, so Linear point 3 sits at 3 * 5000 = 15000.
    w[W_PCMD] = p * s.pointStep;
    w[W_FLGP] = 0xF0;
    w[W_INP] = s.inp;
    w[W_VCMD] = s.vcmd;
    w[W_ACMD] = s.acmd;
    w[W_SPOW] = 90;
    w[W_DPOW] = 180;
    w[W_PLG0] = 5;
    if (kind == TypeKind::Pusher && p >= 8) {  // push points: 3000 pulses past the target
        // Pusher points 8 and up start at 4000 and step by 4000: point 8 at 4000 and point 11 at
        // 16000. Points 12 to 15 also push in reverse.
        w[W_PCMD] = (p - 8) * 4000 + 4000;
        w[W_INP] = 3000;
        w[W_MXAC] = MX_PUSH | (p >= 12 ? MX_PUSH_REVERSE : 0);
    } else if (p == 15) {
        w[W_PCMD] = 4 * s.pointStep;
        w[W_MXAC] = MX_RELATIVE;
    } else if (p == 14 && kind == TypeKind::Rotary) {
        w[W_PCMD] = 0;
        w[W_MXAC] = MX_ENDLESS_CW;
    }
    return w;
}

}  // namespace

StoredData defaultStoredData(int type)
{
    TypeKind kind = typeKind(type);
    Shape s = shapeOf(kind);
    StoredData d;
    d.params = defaultParams(type, s);
    // Every point gets its words from defaultPoint, with the special cases chosen there by kind
    // and number.
    for (int p = 0; p < kPoints; ++p)
        d.points[size_t(p)] = defaultPoint(p, kind, s);
    d.leadWord = s.leadWord;
    d.extWord = s.extWord;
    return d;
}

}  // namespace qlnk
