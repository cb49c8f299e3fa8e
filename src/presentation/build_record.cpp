/*
 * Supplies the version compiled in as FWUMP_VERSION and joins it with a build number for display.
 */
#include "presentation/build_record.h"

std::string_view ApplicationVersion() { return FWUMP_VERSION; }

std::string BuildLabelText(std::string_view version, const BuildRecord& record) {
    std::string label = "V";
    label += version;
    label += '.';
    label += record.BuildNumber;
    return label;
}
