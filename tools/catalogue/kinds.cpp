/*
 * Maps a tile's key to how it is layered, drawn and collided with, and turns that description into
 * the JSON of an object template. The shape helpers describe a collider, Make joins it with a
 * layer, a drawing order and child parts, and Table holds the results. A caller copies an entry
 * out with KindFor, then passes it to TemplateJson with a name, a sprite and a world number. Sizes
 * and offsets are in tiles, measured from the centre of the tile the object is placed by.
 */
#include "tools/catalogue/kinds.h"

#include <map>
#include <string>

namespace catalogue {
namespace {

// The offset moves the box's centre, so a box of height h spans oy - h/2 to oy + h/2; a tile's own
// edges are at -0.5 and 0.5.
Shape Box(float w = 1, float h = 1, float ox = 0, float oy = 0, bool trigger = false) {
  Shape s;
  s.kind = Shape::Kind::Box;
  s.w = w;
  s.h = h;
  s.ox = ox;
  s.oy = oy;
  s.trigger = trigger;
  return s;
}
Shape Trigger(float w = 1, float h = 1, float ox = 0, float oy = 0) { return Box(w, h, ox, oy, true); }
Shape Polygon(std::vector<std::pair<float, float>> points) {
  Shape s;
  s.kind = Shape::Kind::Polygon;
  s.points = std::move(points);
  return s;
}
Shape Circle(float radius, bool trigger) {
  Shape s;
  s.kind = Shape::Kind::Circle;
  s.radius = radius;
  s.trigger = trigger;
  return s;
}

Kind Make(std::string layer, int order, Shape shape, bool hidden = false, std::vector<Part> parts = {}) {
  Kind k;
  k.layer = std::move(layer);
  k.sortingOrder = order;
  k.shape = std::move(shape);
  k.hiddenInPlay = hidden;
  k.parts = std::move(parts);
  return k;
}

// Drawing order, back to front; the player draws at 10.
constexpr int kSky = -30, kMound = -25, kTall = -20, kClutter = -15, kCastle = -10, kMarker = -5;
// The gaps leave room for values in between: the castle's door draws at kCastle + 1 = -9, and the
// spike ball at kHazard + 2 = 6, in front of pickups but behind enemies. Water at 12 covers the
// player.
constexpr int kGround = 0, kSlope = 1, kBlock = 2, kHazard = 4, kPickup = 5, kEnemy = 8, kWater = 12;

// Slopes: the polygon follows the surface across the tile's square [-0.5, 0.5]^2.
const float L = -0.5f, R = 0.5f, B = -0.5f, T = 0.5f, M = 0.0f;

// Built once, on the first call, and constant afterwards, so references into it stay valid until
// the program exits.
const std::map<std::string, Kind>& Table() {
  static const std::map<std::string, Kind> table = [] {
    std::map<std::string, Kind> t;
    for (const char* k : {"ground_top_left", "ground_top", "ground_top_right", "ground_left", "ground_fill",
                          "ground_right", "ground_bottom_left", "ground_bottom", "ground_bottom_right",
                          "ground_inner_top_left", "ground_inner_top_right", "ground_single"})
      t[k] = Make("Platforms", kGround, Box());
    t["slope45_up"] = Make("Platforms", kSlope, Polygon({{L, B}, {R, B}, {R, T}}));
    t["slope45_down"] = Make("Platforms", kSlope, Polygon({{L, B}, {R, B}, {L, T}}));
    // The shallow slopes work in pairs: the low half ends at height 0 on its right edge, where the
    // high half begins, so the two side by side climb one tile without a step. Going down, the
    // high half comes first.
    t["slope22_up_low"] = Make("Platforms", kSlope, Polygon({{L, B}, {R, B}, {R, M}}));
    t["slope22_up_high"] = Make("Platforms", kSlope, Polygon({{L, B}, {R, B}, {R, T}, {L, M}}));
    t["slope22_down_high"] = Make("Platforms", kSlope, Polygon({{L, B}, {R, B}, {R, M}, {L, T}}));
    t["slope22_down_low"] = Make("Platforms", kSlope, Polygon({{L, B}, {R, B}, {L, M}}));
    for (const char* k : {"brick", "brick_coins", "brick_star", "bonus_coin", "bonus_mushroom", "bonus_flower",
                          "bonus_star", "bonus_empty", "hard_block", "crumble_block"})
      t[k] = Make("Platforms", kBlock, Box());
    for (const char* k : {"pipe_top_left", "pipe_top_right", "pipe_body_left", "pipe_body_right"})
      t[k] = Make("Platforms", kGround, Box());
    // Three tiles wide, placed by their left tile: the box covers that tile and the two to its right.
    t["platform_moving_h"] = Make("MovingPlatforms", kBlock, Box(3, 1, 1, 0));
    t["platform_moving_v"] = Make("MovingPlatforms", kBlock, Box(3, 1, 1, 0));
    // A box lower than the tile has its centre raised to keep the top flush with the neighbouring
    // ground: here 0.125 + 0.75 / 2 = 0.5, and for the falling platform 0.0625 + 0.875 / 2 = 0.5.
    t["platform_moving_oneway"] = Make("MovingOneWayPlatforms", kBlock, Box(3, 0.75f, 1, 0.125f));
    t["platform_falling"] = Make("Platforms", kBlock, Box(3, 0.875f, 1, 0.0625f));
    // The plank is the top 6 px of the cell.
    for (const char* k : {"oneway_left", "oneway_middle", "oneway_right"})
      t[k] = Make("OneWayPlatforms", kBlock, Box(1, 0.375f, 0, 0.3125f));
    t["coin"] = Make("Pickups", kPickup, Trigger(0.75f, 0.875f));
    // The surface starts a little below the tile's top, at 0.4375, but reaches down to -0.5, so it
    // meets the water body beneath without a gap.
    t["water_surface"] = Make("Water", kWater, Trigger(1, 0.9375f, 0, -0.03125f));
    t["water_body"] = Make("Water", kWater, Trigger());
    // Here these are plain solid tiles; nothing in their entries sets slipping or carrying.
    for (const char* k : {"ice", "conveyor_left", "conveyor_right"}) t[k] = Make("Platforms", kBlock, Box());
    t["trampoline"] = Make("Platforms", kBlock, Box(1, 0.6875f, 0, -0.15625f));
    // The trigger fills the lower half of the tile and stops 0.1 short of each side, so brushing
    // the tile's edge does not touch it. Spikes pointing down mirror this in the upper half.
    t["spikes_up"] = Make("Hazards", kHazard, Trigger(0.8f, 0.5f, 0, -0.25f));
    t["spikes_down"] = Make("Hazards", kHazard, Trigger(0.8f, 0.5f, 0, 0.25f));
    t["lava_surface"] = Make("Hazards", kHazard, Trigger(1, 0.75f, 0, -0.125f));
    t["lava_body"] = Make("Hazards", kHazard, Trigger());
    t["spike_ball"] = Make("Hazards", kHazard + 2, Circle(0.45f, true));
    // Hidden only disables the sprite's renderer; the trigger is still written.
    t["start"] = Make("Triggers", kMarker, Trigger(), true);
    // The checkpoint stands on its tile and is two tiles tall.
    t["checkpoint"] = Make("Triggers", kMarker, Trigger(1, 2, 0, 0.5f));
    // A nine-tile pole with its cloth in the tile to the right, one below the top.
    t["goal_flag"] = Make("Triggers", kMarker, Trigger(0.5f, 9, 0, 4), false,
                          {{"Flag", "goal_flag#0", 1, 7, kMarker}});
    // A 5 x 5 castle standing on its bottom-left tile; the door is the bottom middle tile.
    t["castle_gate"] = Make("Triggers", kCastle, Trigger(1, 2, 2, 0.5f), false,
                            {{"Gate", "gate#0", 2, 0, kCastle + 1}});
    t["passage_enter"] = Make("Triggers", kMarker, Trigger(), true);
    t["passage_exit"] = Make("Triggers", kMarker, Trigger(), true);
    t["boss_spawn"] = Make("Triggers", kMarker, Trigger(), true);
    // Enemy boxes are solid, not triggers. Those of the walker, snail, hopper and thrower reach
    // down to -0.5, level with the tile's bottom, so changing a height means changing its offset
    // too; the flyer's stops at -0.3.
    t["enemy_walker"] = Make("Enemies", kEnemy, Box(0.8f, 0.9375f, 0, -0.03125f));
    t["enemy_snail"] = Make("Enemies", kEnemy, Box(0.9f, 0.75f, 0, -0.125f));
    t["enemy_flyer"] = Make("Enemies", kEnemy, Box(0.9f, 0.7f, 0, 0.05f));
    t["enemy_hopper"] = Make("Enemies", kEnemy, Box(0.9f, 0.8f, 0, -0.1f));
    t["enemy_thrower"] = Make("Enemies", kEnemy, Box(0.8f, 0.9375f, 0, -0.03125f));
    // Decorations only look: no collider, so nothing hits or triggers on them.
    t["decoration_1"] = Make("Default", kClutter, Shape{});
    // Every decoration's order is below the castle's -10, which keeps scenery behind everything
    // else in the table.
    t["decoration_2"] = Make("Default", kTall, Shape{});
    t["decoration_3"] = Make("Default", kClutter, Shape{});
    t["decoration_4"] = Make("Default", kClutter, Shape{});
    t["decoration_5"] = Make("Default", kSky, Shape{});
    t["decoration_6"] = Make("Default", kMound, Shape{});
    return t;
  }();
  return table;
}

nlohmann::ordered_json Renderer(const std::string& sprite, int order, bool enabled) {
  nlohmann::ordered_json r;
  r["type"] = "SpriteRenderer";
  // The field is written only when false, so a visible sprite has no "enabled" entry.
  if (!enabled) r["enabled"] = false;
  r["sprite"] = "Sprites/" + sprite;
  r["sortingOrder"] = order;
  return r;
}

}  // namespace

// An unknown key returns false and leaves kind as it was; a known one gives a copy the caller may
// change.
bool KindFor(const std::string& key, Kind& kind) {
  auto it = Table().find(key);
  if (it == Table().end()) return false;
  kind = it->second;
  return true;
}

// The sprite path is used as given below "Sprites/", while world only picks the folder for the
// parts' sprites.
nlohmann::ordered_json TemplateJson(const std::string& name, const std::string& sprite, const Kind& kind, int world) {
  nlohmann::ordered_json t;
  t["name"] = name;
  t["layer"] = kind.layer;
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  components.push_back(Renderer(sprite, kind.sortingOrder, !kind.hiddenInPlay));
  const Shape& s = kind.shape;
  nlohmann::ordered_json c;
  switch (s.kind) {
    case Shape::Kind::None:
      break;
    case Shape::Kind::Box:
      c["type"] = "BoxCollider2D";
      if (s.trigger) c["isTrigger"] = true;
      c["size"] = {s.w, s.h};
      // A centred collider gets no offset field; one nonzero coordinate is enough to write both.
      if (s.ox != 0 || s.oy != 0) c["offset"] = {s.ox, s.oy};
      break;
    case Shape::Kind::Polygon: {
      c["type"] = "PolygonCollider2D";
      nlohmann::ordered_json pts = nlohmann::ordered_json::array();
      // Braces around two numbers make a JSON array, so each point becomes a pair such as [0.5,
      // -0.5], kept in the table's order.
      for (auto [x, y] : s.points) pts.push_back({x, y});
      c["points"] = pts;
      break;
    }
    case Shape::Kind::Circle:
      c["type"] = "CircleCollider2D";
      if (s.trigger) c["isTrigger"] = true;
      c["radius"] = s.radius;
      break;
  }
  // With no shape, c is still null, which counts as empty, so the template gets only its renderer.
  if (!c.empty()) components.push_back(c);
  t["components"] = components;
  if (!kind.parts.empty()) {
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    // For world 3, the goal flag's cloth becomes a child at [1, 7, 0] with the sprite
    // "Sprites/World3/goal_flag#0". Parts carry a renderer and no collider.
    for (const Part& p : kind.parts) {
      nlohmann::ordered_json child;
      child["name"] = p.name;
      child["position"] = {p.x, p.y, 0.0f};
      child["components"] = nlohmann::ordered_json::array({Renderer("World" + std::to_string(world) + "/" + p.sprite, p.sortingOrder, true)});
      children.push_back(child);
    }
    t["children"] = children;
  }
  return t;
}

}  // namespace catalogue
