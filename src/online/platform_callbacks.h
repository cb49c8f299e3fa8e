#pragma once

// The platform's callback dispatch: hands the service answers that have arrived to their
// callbacks, on the calling (frame) thread. The platform runs it once a frame.
class PlatformCallbacks {
public:
    virtual ~PlatformCallbacks() = default;
    virtual void DispatchCallbacks() = 0;
};
