/*
 * Keeps one writer callback per owner name and, when a dump is asked for, calls each in name order
 * to gather their current fields.
 */
#include "engine/core/state_records.h"

namespace engine {

void StateRecords::Register(const std::string& ownerClassName, Writer writer) {
    writers.insert_or_assign(ownerClassName, std::move(writer));
}

bool StateRecords::IsRegistered(const std::string& ownerClassName) const { return writers.contains(ownerClassName); }

nlohmann::json StateRecords::DumpAll() const {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [owner, writer] : writers) all[owner] = writer();
    return all;
}

}  // namespace engine
