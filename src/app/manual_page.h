#pragma once

#include <string>
#include <string_view>

namespace app {

// The manual page fwump(6) in roff, made from the option table that --help prints, so that
// the two never disagree. `date` is the release date shown in the page's footer.
std::string ManualPage(std::string_view date);

}  // namespace app
