#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Why a storage operation failed, in words fit for a log line.
struct StorageError {
    std::string message;
};

// Outcome of an operation that gives nothing back but may fail.
class Status {
public:
    static Status Ok() { return Status(); }
    Status(StorageError error) : failed(true), message(std::move(error.message)) {}

    bool IsOk() const { return !failed; }
    const std::string& Error() const { return message; }

private:
    Status() = default;
    bool failed = false;
    std::string message;
};

// A value, or the reason there is none.
template <typename T>
class Result {
public:
    Result(T value) : value(std::move(value)) {}
    Result(StorageError error) : message(std::move(error.message)) {}

    bool IsOk() const { return value.has_value(); }
    const T& Value() const { return *value; }
    T& Value() { return *value; }
    const std::string& Error() const { return message; }

private:
    std::optional<T> value;
    std::string message;
};

}  // namespace engine
