#pragma once
// The five actuator-type tables: per type code 0..255 the maximum push value, the stroke,
// the lead, the maximum motor speed and the maximum acceleration. Built once at start-up,
// read-only afterwards; the editor and the command tool share them.
#include <QString>

#include <cstdint>

namespace common::Tables {

constexpr int kTypeCodes = 256;

// Fills (or fills again, with the same content) all five tables.
void InitTypeTables();

// Readers: the entry of a code. The stroke and lead entries are decimal texts written
// with "." ("1.8850" keeps its trailing zero). A code without an entry (outside 0..255,
// or any code before InitTypeTables) raises platform::RuntimeError 9.
int16_t GetMaxPush(const int16_t &code);   // upper end of the stop-current / push slider
QString GetStroke(const int16_t &code);    // stroke in user units
QString GetLead(const int16_t &code);      // user units per motor revolution
int16_t GetMaxSpeed(const int16_t &code);  // r/min
int16_t GetMaxAccel(const int16_t &code);  // 0.1 r/min/ms

// Whether a type word (as read, 32 bits) has an entry in the tables.
constexpr bool HasEntry(int32_t code)
{
    return code >= 0 && code < kTypeCodes;
}

// For tests: back to the empty tables of a program that has not started.
void reset();

}  // namespace common::Tables
