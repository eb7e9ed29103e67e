#pragma once
// The game's version as recordings and logs name it. Bump it with any change that alters play.
namespace bb {
inline constexpr const char* kGameVersion = "0.1.0";
}
