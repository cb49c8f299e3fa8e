#pragma once

#include <memory>
#include <utility>

// Hands a service callbacks that do nothing once their owner is gone: the services may answer
// after a back end has been destroyed.
class CallbackGuard {
public:
    template <class Callback>
    auto Guard(Callback callback) const {
        return [alive = std::weak_ptr<const bool>(token), callback = std::move(callback)](auto&&... arguments) {
            if (alive.lock()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    std::shared_ptr<const bool> token = std::make_shared<const bool>(true);
};
