/*
 * Turns a controller's JSON into an AnimatorController and answers name lookups on it.
 * LoadFromContent reads the file and hands the JSON to Parse, which runs Read inside a
 * LoadContext, so a failed check ends the reading and comes back as null with an error text. Read
 * goes in one pass, parameters first, then layers, with a layer's states before its transitions,
 * because names are resolved to indices as they are met. Those indices point into the controller's
 * own vectors, so reordering parameters, layers or states afterwards would break them.
 */
#include "engine/animation/animator_controller.h"

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace bb {

using json = nlohmann::json;
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Fails on a key outside the allowed list, so a misspelt optional key is reported instead of
// silently leaving its default. `what` only words the message.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const char* what, LoadContext& ctx) {
  for (auto& [key, value] : j.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (!ok) ctx.Fail(std::string("unknown ") + what + " key '" + key + "'");
  }
}

// The name is read before the scope opens, so that later failures can say which parameter they are
// in. The type defaults to Float.
AnimatorControllerParameter ReadParameter(const json& pj, LoadContext& ctx) {
  AnimatorControllerParameter param;
  if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string()) ctx.Fail("a parameter needs a \"name\"");
  param.name = pj["name"].get<std::string>();
  LoadContext::Scope s(ctx, "parameter '" + param.name + "'");
  CheckKeys(pj, {"name", "type", "default"}, "parameter", ctx);
  std::string type = pj.value("type", std::string("Float"));
  if (type == "Float") param.type = Type::Float;
  else if (type == "Int") param.type = Type::Int;
  else if (type == "Bool") param.type = Type::Bool;
  else if (type == "Trigger") param.type = Type::Trigger;
  else ctx.Fail("unknown type '" + type + "' (Float, Int, Bool or Trigger)");
  // The default is read according to the type settled above. A Trigger shares defaultBool with
  // Bool.
  if (auto d = pj.find("default"); d != pj.end()) {
    switch (param.type) {
      case Type::Float: detail::ReadFloat(param.defaultFloat, *d, ctx); break;
      case Type::Int: detail::ReadInt(param.defaultInt, *d, ctx); break;
      default: detail::ReadBool(param.defaultBool, *d, ctx); break;
    }
  }
  return param;
}

// Resolves the parameter name to its index and accepts only a mode that suits the parameter's
// type. `c` must already hold the parameters, since a name not found there is an error. The code
// relies on Fail not returning: the index is used right after the test for -1.
AnimatorCondition ReadCondition(const AnimatorController& c, const json& cj, LoadContext& ctx) {
  if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string())
    ctx.Fail("a condition needs a \"parameter\"");
  CheckKeys(cj, {"parameter", "mode", "threshold"}, "condition", ctx);
  std::string name = cj["parameter"].get<std::string>();
  AnimatorCondition cond;
  cond.parameter = c.FindParameter(name);
  if (cond.parameter < 0) ctx.Fail("condition on '" + name + "', which is not a parameter");
  Type type = c.parameters[size_t(cond.parameter)].type;
  // Bool and Trigger conditions may leave the mode out and get If.
  std::string mode = cj.value("mode", std::string(type == Type::Bool || type == Type::Trigger ? "If" : ""));
  if (mode == "If") cond.mode = Mode::If;
  else if (mode == "IfNot") cond.mode = Mode::IfNot;
  else if (mode == "Greater") cond.mode = Mode::Greater;
  else if (mode == "Less") cond.mode = Mode::Less;
  else if (mode == "Equals") cond.mode = Mode::Equals;
  else if (mode == "NotEquals") cond.mode = Mode::NotEquals;
  else ctx.Fail("condition on '" + name + "': unknown mode '" + mode + "'");
  // Starts false, so a pair of type and mode not listed below is refused: Equals on a Float fails,
  // as does IfNot on a Trigger.
  bool fits = false;
  switch (type) {
    case Type::Bool: fits = cond.mode == Mode::If || cond.mode == Mode::IfNot; break;
    case Type::Trigger: fits = cond.mode == Mode::If; break;
    case Type::Float: fits = cond.mode == Mode::Greater || cond.mode == Mode::Less; break;
    case Type::Int:
      fits = cond.mode == Mode::Greater || cond.mode == Mode::Less || cond.mode == Mode::Equals ||
             cond.mode == Mode::NotEquals;
      break;
  }
  if (!fits) ctx.Fail("condition on '" + name + "': mode '" + mode + "' does not suit its type");
  // The threshold is kept as a float for Int parameters too. On a Bool or Trigger the key is
  // accepted but not read.
  if (type == Type::Float || type == Type::Int) {
    auto t = cj.find("threshold");
    if (t == cj.end()) ctx.Fail("condition on '" + name + "' needs a \"threshold\"");
    detail::ReadFloat(cond.threshold, *t, ctx);
  }
  return cond;
}

}  // namespace

// Takes the first match in declaration order. Read uses the -1 to refuse duplicates, so names in a
// parsed controller are unique.
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// One step is enough, because Read stores the end of a chain: with layer 1 synced to 0 and layer 2
// synced to 1, layer 2 is stored as synced to 0. An index out of range gives -1.
int AnimatorController::MachineLayer(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  int s = layers[size_t(layer)].syncedLayerIndex;
  return s >= 0 ? s : layer;
}

// For a synced layer the search runs in the followed layer, as Read leaves its own `states` empty.
int AnimatorController::FindState(int layer, const std::string& name) const {
  int m = MachineLayer(layer);
  if (m < 0) return -1;
  auto& states = layers[size_t(m)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(const json& j, const std::string& file,
                                                              std::string* error) {
  LoadContext ctx(file);
  // Stays null until Read has finished, so a failure halfway leaves no partial controller to
  // return.
  std::unique_ptr<AnimatorController> c;
  if (!ctx.Run([&] { c = Read(j, ctx); }, error)) return nullptr;
  return c;
}

std::unique_ptr<AnimatorController> AnimatorController::Read(const json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("an animation controller is one JSON object");
  CheckKeys(j, {"parameters", "layers"}, "controller", ctx);
  auto c = std::make_unique<AnimatorController>();
  if (auto p = j.find("parameters"); p != j.end()) {
    if (!p->is_array()) ctx.Fail("\"parameters\" must be a list");
    for (auto& pj : *p) {
      AnimatorControllerParameter param = ReadParameter(pj, ctx);
      // Checked before the push, or the parameter would find itself.
      if (c->FindParameter(param.name) >= 0) ctx.Fail("parameter '" + param.name + "' is declared twice");
      c->parameters.push_back(param);
    }
  }

  // A clip is written inline or names a clip file.
  auto readClip = [&](const json& cj) -> const AnimationClip* {
    LoadContext::Scope s(ctx, "clip");
    // JSON null means no clip, a string must resolve through Resources, and anything else is
    // parsed as an inline clip that the controller owns.
    if (cj.is_null()) return nullptr;
    if (cj.is_string()) {
      auto* clip = Resources::Load<AnimationClip>(cj.get<std::string>());
      if (!clip) ctx.Fail("no clip '" + cj.get<std::string>() + "'");
      return clip;
    }
    // The raw pointer handed out stays valid as more clips are added: growing _ownedClips moves
    // the unique_ptrs, not the clips they hold.
    c->_ownedClips.push_back(AnimationClip::Parse(cj, ctx));
    return c->_ownedClips.back().get();
  };

  if (auto l = j.find("layers"); l != j.end()) {
    if (!l->is_array()) ctx.Fail("\"layers\" must be a list");
    for (auto& lj : *l) {
      AnimatorControllerLayer layer;
      if (!lj.is_object()) ctx.Fail("a layer is an object");
      // An unnamed layer is named after its index, so the second one becomes "Layer 1".
      layer.name = lj.value("name", std::string("Layer ") + std::to_string(c->layers.size()));
      LoadContext::Scope s(ctx, "layer '" + layer.name + "'");
      CheckKeys(lj, {"name", "weight", "syncedLayer", "states", "defaultState", "transitions"}, "layer", ctx);
      if (auto w = lj.find("weight"); w != lj.end()) detail::ReadFloat(layer.defaultWeight, *w, ctx);
      // c->layers holds just the layers read so far, so a layer cannot follow itself or a later
      // one, and no cycle can form.
      if (auto sl = lj.find("syncedLayer"); sl != lj.end()) {
        if (sl->is_string()) {
          // There is no break: if earlier layers share the name, the last of them is followed.
          for (size_t i = 0; i < c->layers.size(); ++i)
            if (c->layers[i].name == sl->get<std::string>()) layer.syncedLayerIndex = static_cast<int>(i);
          if (layer.syncedLayerIndex < 0) ctx.Fail("\"syncedLayer\" must name an earlier layer");
        } else {
          detail::ReadInt(layer.syncedLayerIndex, *sl, ctx);
          if (layer.syncedLayerIndex < 0 || layer.syncedLayerIndex >= static_cast<int>(c->layers.size()))
            ctx.Fail("\"syncedLayer\" must name an earlier layer");
        }
        // Follow chains down to the layer that really runs the machine.
        layer.syncedLayerIndex = c->MachineLayer(layer.syncedLayerIndex);
      }
      const json* states = lj.contains("states") ? &lj["states"] : nullptr;
      if (states && !states->is_array()) ctx.Fail("\"states\" must be a list");

      if (layer.syncedLayerIndex >= 0) {
        // A synced layer only swaps clips: its states are the followed layer's, by name.
        if (lj.contains("transitions") || lj.contains("defaultState"))
          ctx.Fail("a synced layer follows its layer's transitions and has none of its own");
        const auto& followed = c->layers[size_t(layer.syncedLayerIndex)].states;
        // One slot per followed state, at the same index; a state not listed below keeps its null.
        layer.syncedClips.assign(followed.size(), nullptr);
        if (states)
          for (auto& sj : *states) {
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) ctx.Fail("a state needs a \"name\"");
            std::string name = sj["name"].get<std::string>();
            LoadContext::Scope ss(ctx, "state '" + name + "'");
            CheckKeys(sj, {"name", "clip"}, "synced state", ctx);
            int at = -1;
            for (size_t i = 0; i < followed.size(); ++i)
              if (followed[i].name == name) at = static_cast<int>(i);
            if (at < 0) ctx.Fail("the followed layer has no such state");
            if (sj.contains("clip")) layer.syncedClips[size_t(at)] = readClip(sj["clip"]);
          }
        // `followed` refers into c->layers, and push_back may reallocate that vector, so nothing
        // may use it after this line.
        c->layers.push_back(std::move(layer));
        continue;
      }

      if (states)
        for (auto& sj : *states) {
          if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) ctx.Fail("a state needs a \"name\"");
          AnimatorState st;
          st.name = sj["name"].get<std::string>();
          LoadContext::Scope ss(ctx, "state '" + st.name + "'");
          CheckKeys(sj, {"name", "clip", "speed"}, "state", ctx);
          if (st.name == "Any") ctx.Fail("\"Any\" stands for every state and cannot be a state's name");
          // Names have to be unique because transitions and FindState go by name and take the
          // first match.
          for (auto& existing : layer.states)
            if (existing.name == st.name) ctx.Fail("the state is declared twice");
          if (sj.contains("clip")) st.clip = readClip(sj["clip"]);
          if (auto sp = sj.find("speed"); sp != sj.end()) detail::ReadFloat(st.speed, *sp, ctx);
          layer.states.push_back(st);
        }
      // Searches the local layer, which FindState cannot reach yet because it is not in c->layers.
      // The states must have been read before this is called.
      auto stateIndex = [&](const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
          if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
      };
      // Without the key defaultState stays 0, the first state; in a layer without states that
      // index points at nothing.
      if (auto d = lj.find("defaultState"); d != lj.end()) {
        std::string name;
        detail::ReadString(name, *d, ctx);
        layer.defaultState = stateIndex(name);
        if (layer.defaultState < 0) ctx.Fail("\"defaultState\" names no state: '" + name + "'");
      }
      if (auto tl = lj.find("transitions"); tl != lj.end()) {
        if (!tl->is_array()) ctx.Fail("\"transitions\" must be a list");
        // Two lists keep the file's order within each kind: A to B, Any to C, B to A ends up as
        // Any to C, A to B, B to A.
        std::vector<AnimatorStateTransition> any, own;
        for (size_t ti = 0; ti < tl->size(); ++ti) {
          const json& tj = (*tl)[ti];
          LoadContext::Scope ts(ctx, "transition " + std::to_string(ti));
          if (!tj.is_object()) ctx.Fail("a transition is an object");
          CheckKeys(tj, {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"}, "transition",
                    ctx);
          AnimatorStateTransition t;
          std::string from, to;
          if (!tj.contains("from") || !tj.contains("to")) ctx.Fail("a transition needs \"from\" and \"to\"");
          detail::ReadString(from, tj["from"], ctx);
          detail::ReadString(to, tj["to"], ctx);
          // -1 stands for "Any" here but is also stateIndex's answer for an unknown name, so the
          // check below has to look at the string as well.
          t.from = from == "Any" ? -1 : stateIndex(from);
          if (from != "Any" && t.from < 0) ctx.Fail("\"from\" names no state: '" + from + "'");
          t.to = stateIndex(to);
          if (t.to < 0) ctx.Fail("\"to\" names no state: '" + to + "'");
          if (auto cl = tj.find("conditions"); cl != tj.end()) {
            if (!cl->is_array()) ctx.Fail("\"conditions\" must be a list");
            for (auto& cj : *cl) t.conditions.push_back(ReadCondition(*c, cj, ctx));
          }
          // Giving an exitTime turns hasExitTime on. An explicit hasExitTime is read after it and
          // has the last word: exitTime 0.5 with hasExitTime false leaves the transition without
          // an exit time.
          if (auto e = tj.find("exitTime"); e != tj.end()) {
            detail::ReadFloat(t.exitTime, *e, ctx);
            t.hasExitTime = true;
          }
          if (auto h = tj.find("hasExitTime"); h != tj.end()) detail::ReadBool(t.hasExitTime, *h, ctx);
          if (auto s2 = tj.find("canTransitionToSelf"); s2 != tj.end()) detail::ReadBool(t.canTransitionToSelf, *s2, ctx);
          // Has to follow both reads above, since it judges the final hasExitTime.
          if (t.conditions.empty() && !t.hasExitTime)
            ctx.Fail("a transition without conditions needs an exit time, or it would be taken every frame");
          (t.from < 0 ? any : own).push_back(t);
        }
        // "Any" transitions are looked at before the current state's own.
        layer.transitions = any;
        layer.transitions.insert(layer.transitions.end(), own.begin(), own.end());
      }
      c->layers.push_back(std::move(layer));
    }
  }
  // A missing and an empty layer list both end here, so a parsed controller has at least one
  // layer, though this one has no states.
  if (c->layers.empty()) {
    AnimatorControllerLayer base;
    base.name = "Base Layer";
    c->layers.push_back(base);
  }
  return c;
}

// `path` comes without the extension. A missing file gets a message of its own; other failures log
// the text that the failing step gave.
std::unique_ptr<Asset> AnimatorController::LoadFromContent(const std::string& path) {
  std::string rel = path + ".json";
  json j;
  std::string error;
  bool missing = false;
  if (!ReadContentJson(rel, j, &error, &missing)) {
    Log::Error(missing ? "animation controller '" + path + "': no file " + rel : error);
    return nullptr;
  }
  std::unique_ptr<AnimatorController> c = Parse(j, rel, &error);
  if (!c) Log::Error(error);
  return c;
}

// Ties the loader to the asset type, so that Resources can find it for AnimatorController.
BB_REGISTER_TYPES { Resources::RegisterAssetLoader(typeid(AnimatorController), &AnimatorController::LoadFromContent); }

}  // namespace bb
