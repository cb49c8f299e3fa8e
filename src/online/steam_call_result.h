#pragma once

#include <functional>

#include "online/callback_guard.h"
#include "online/steamworks_port.h"

// Waits for the result of one Steam call at a time and hands it to its handler; a newer call
// takes over from one still under way, whose result is then dropped.
template <class Result>
class SteamCallResult {
public:
    using Handler = std::function<void(const Result& result, bool ioFailure)>;

    SteamCallResult(SteamworksPort& port, Handler handler) : port(port), handler(std::move(handler)) {}
    ~SteamCallResult() { Cancel(); }
    SteamCallResult(const SteamCallResult&) = delete;
    SteamCallResult& operator=(const SteamCallResult&) = delete;

    void Set(SteamAPICall_t newCall) {
        Cancel();
        call = newCall;
        port.SetCallResult(newCall, SteamCallResultHandler<Result>(guard.Guard([this](const Result& result, bool ioFailure) {
            call = k_uAPICallInvalid;
            handler(result, ioFailure);
        })));
    }

private:
    void Cancel() {
        if (call != k_uAPICallInvalid) port.CancelCallResult(call);
        call = k_uAPICallInvalid;
    }

    SteamworksPort& port;
    Handler handler;
    SteamAPICall_t call = k_uAPICallInvalid;
    CallbackGuard guard;
};
