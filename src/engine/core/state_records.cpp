#include "engine/core/state_records.h"

#include <map>

namespace engine {
namespace {

// Built on first use, so records may register from static initialisers of any file.
std::map<std::string, StateRecords::Writer>& Writers() {
    static std::map<std::string, StateRecords::Writer> writers;
    return writers;
}

}  // namespace

void StateRecords::Register(const std::string& ownerClassName, Writer writer) {
    Writers().insert_or_assign(ownerClassName, std::move(writer));
}

void StateRecords::Unregister(const std::string& ownerClassName) { Writers().erase(ownerClassName); }

bool StateRecords::IsRegistered(const std::string& ownerClassName) {
    return Writers().contains(ownerClassName);
}

nlohmann::json StateRecords::DumpAll() {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [owner, writer] : Writers()) all[owner] = writer();
    return all;
}

}  // namespace engine
