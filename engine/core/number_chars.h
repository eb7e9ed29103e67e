#pragma once
// std::to_chars and std::from_chars for every number type. Where the standard library has no
// floating-point forms (the browser build's libc++ 13), floats and doubles go through printf's
// round-trip precision and strtod instead: the text may be longer than the shortest, but it reads
// back as the very same number, and the whole-field rules stay the callers'.
#include <cerrno>
#include <charconv>
#include <cstdio>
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

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  if constexpr (std::is_floating_point_v<T> && !kLibraryFloatChars) {
    int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g",
                          std::is_same_v<T, float> ? 9 : 17, static_cast<double>(value));
    if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
    return {first + n, std::errc()};
  } else {
    return std::to_chars(first, last, value);
  }
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T> && !kLibraryFloatChars) {
    // strtod wants a terminated string and skips leading spaces, which from_chars refuses.
    std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '+') return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end))
                                        : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - text.c_str()), std::errc::result_out_of_range};
    value = parsed;
    return {first + (end - text.c_str()), std::errc()};
  } else {
    return std::from_chars(first, last, value);
  }
}

}  // namespace bb
