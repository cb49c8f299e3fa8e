#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/command_line.h"

namespace app {

// The entry of `table` named `name`; a name missing there is a mistake of the program's own.
const OptionText& OptionNamed(std::span<const OptionText> table, std::string_view name);

// An option's value as a whole number: digits only, with an optional minus sign.
std::optional<int64_t> WholeNumber(std::string_view text);

// An option declared with the names, value name, help and group its table entry gives.
template <class Target>
CLI::Option* AddTableOption(CLI::App& cli, const OptionText& text, Target& target) {
    return cli.add_option(text.name, target, text.help)->type_name(text.value)->group(text.group);
}

}  // namespace app
