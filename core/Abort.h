// The program's silent abort: raised to leave an operation that has already said all there is
// to say (or that fails without a message); the handler that started the action catches it and
// shows nothing of its own.
#pragma once

#include <exception>

class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};
