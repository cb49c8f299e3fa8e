#pragma once

namespace engine {

struct DisplayResolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // hertz; 0 when unknown

    bool operator==(const DisplayResolution&) const = default;
};

}  // namespace engine
