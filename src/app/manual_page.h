#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"

namespace app {

// The manual page fwump(6) in roff, made from the option table that --help prints, so that
// the two never disagree. `date` is the release date shown in the page's footer.
std::string ManualPage(std::string_view date);

// Text as roff prints it: backslashes and hyphens escaped, and no line taken for a request.
std::string Roff(std::string_view text);
// The OPTIONS section of a page, one subsection per group of the table.
std::string ManualOptions(std::span<const OptionText> options);

}  // namespace app
