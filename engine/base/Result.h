#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tw {

// The outcome of reading bad data: a value, or a message that names the file and the fault.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result failure(std::string message) { return Result(std::nullopt, std::move(message)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    Result(std::nullopt_t, std::string error) : error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

}  // namespace tw
