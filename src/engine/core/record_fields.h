#pragma once

#include <nlohmann/json.hpp>

// A record's fields are listed once, in a macro that applies FIELD(type, name, initial) to each.
// The declarations and the state dump are made from that one list, and the initial values are
// the record's reset (`record = Record{}`):
//
//   #define ROUND_FIELDS(FIELD) FIELD(bool, gameOn, false) FIELD(int, fwumps, 0)
//   struct Round {
//       ROUND_FIELDS(FWUMP_DECLARE_FIELD)
//       FWUMP_RECORD_DUMP(ROUND_FIELDS)
//   };
//
// A type or an initial value with a comma in it needs an alias or a named constant.
#define FWUMP_DECLARE_FIELD(type, name, initial) type name = initial;
#define FWUMP_DUMP_FIELD(type, name, initial) record[#name] = name;
#define FWUMP_RECORD_DUMP(FIELDS)                               \
    nlohmann::json Dump() const {                               \
        nlohmann::json record = nlohmann::json::object();       \
        FIELDS(FWUMP_DUMP_FIELD)                                \
        return record;                                          \
    }
