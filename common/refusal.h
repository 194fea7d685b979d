#pragma once
// How the core says "no": a refusal is a value of its own, carrying the
// sentence the user reads.  A function that may refuse returns
// std::variant<Result, Refusal> or std::optional<Refusal>; an empty text
// never stands for success or failure.
#include <string>
#include <variant>

namespace otvod4 {

// A run the user stopped is not a request turned down: both carry a
// sentence to show, and the kind tells them apart without reading it.
enum class RefusalKind { kRefused, kCancelled };

struct Refusal {
  std::string message;  // Russian, for the user: what is wrong and what is allowed
  RefusalKind kind = RefusalKind::kRefused;

  friend bool operator==(const Refusal&, const Refusal&) = default;
};

template <typename T>
using OrRefusal = std::variant<T, Refusal>;

template <typename T>
const Refusal* RefusalOf(const OrRefusal<T>& outcome) {
  return std::get_if<Refusal>(&outcome);
}

}  // namespace otvod4
