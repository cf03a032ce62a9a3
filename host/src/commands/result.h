#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lumora {

// An error crossing a boundary: a host error code ("library_invalid") or an
// operating-system / shell error text. Never an exception.
struct Error {
  std::string message;
};

// A value or an error string. Commands, file routines and the transport all
// answer with this so nothing thrown ever reaches the web view.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

struct Ok {};
using Status = Result<Ok>;

inline Error fail(std::string message) { return Error{std::move(message)}; }

}  // namespace lumora
