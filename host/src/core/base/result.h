#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lumora {

// An error crossing a boundary, never an exception. A host error has a code
// the interface matches on ("library_invalid"); an operating-system or shell
// error has a message for people ("<path>: <reason>"). The page receives
// text(): the code when there is one, else the message.
class Error {
 public:
  // A message for people (also used to pass on another layer's text as is).
  explicit Error(std::string message) : message_(std::move(message)) {}
  static Error with_code(std::string code) {
    Error error{std::string()};
    error.code_ = std::move(code);
    return error;
  }

  const std::string& code() const { return code_; }
  const std::string& message() const { return message_; }
  const std::string& text() const { return code_.empty() ? message_ : code_; }
  // The operating system's error number behind the message, or 0: a caller
  // that tells the student what to do (free space, a read-only folder)
  // reads it instead of the message, which is in the system's language.
  int os_errno() const { return os_errno_; }
  Error&& with_os_errno(int value) && {
    os_errno_ = value;
    return std::move(*this);
  }

 private:
  std::string code_;
  std::string message_;
  int os_errno_ = 0;
};

// A value or an error. Commands, file routines and the transport all answer
// with this so nothing thrown ever reaches the web view.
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
  const Error& failure() const { return std::get<1>(state_); }
  // The error as the page receives it.
  const std::string& error() const { return failure().text(); }

 private:
  std::variant<T, Error> state_;
};

struct Ok {};
using Status = Result<Ok>;

// A host error the interface recognises by its code.
inline Error fail_code(std::string code) { return Error::with_code(std::move(code)); }
// An error described for people.
inline Error fail(std::string message) { return Error{std::move(message)}; }

}  // namespace lumora
