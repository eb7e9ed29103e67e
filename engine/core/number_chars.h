#pragma once
// std::to_chars and std::from_chars for every number type. Where the standard library has no
// floating-point forms (the browser build's libc++ 13), floats and doubles go through printf's
// round-trip precision and strtod instead: the text may be longer than the shortest, but it reads
// back as the very same number (a replay recorded in the browser replays exactly on the desktop),
// and the whole-field rules stay the callers'.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace bb {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline constexpr bool kLibraryFloatChars = false;
#else
inline constexpr bool kLibraryFloatChars = true;
#endif

// The stand-ins for the floating-point forms (public so that every build can test them).
template <typename T>
std::to_chars_result PrintfToChars(char* first, char* last, T value) {
  static_assert(std::is_floating_point_v<T>);
  int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", std::is_same_v<T, float> ? 9 : 17,
                        static_cast<double>(value));
  if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
  return {first + n, std::errc()};
}

template <typename T>
std::from_chars_result StrtodFromChars(const char* first, const char* last, T& value) {
  static_assert(std::is_floating_point_v<T>);
  // strtod wants a terminated string and takes leading spaces and a plus sign, which from_chars refuses.
  std::string text(first, last);
  if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+')
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end))
                                      : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Too large is an error; too small reads as what strtod rounds it to (a denormal or zero).
  if (errno == ERANGE && std::isinf(parsed)) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  if constexpr (std::is_floating_point_v<T> && !kLibraryFloatChars) return PrintfToChars(first, last, value);
  else return std::to_chars(first, last, value);
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T> && !kLibraryFloatChars) return StrtodFromChars(first, last, value);
  else return std::from_chars(first, last, value);
}

}  // namespace bb
