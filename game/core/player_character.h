#pragma once
// Marks the player's character for the folders below the player's own (platforms that react to
// the player only find it on a body with GetComponent, which works with this interface).
namespace bb {

class PlayerCharacter {
 public:
  virtual ~PlayerCharacter() = default;
};

}  // namespace bb
