#include "engine/animation/animator_controller.h"

#include <fstream>
#include <sstream>

#include "engine/core/resources.h"
#include "engine/platform/log.h"

namespace bb {

std::unique_ptr<AnimatorController> AnimatorController::Parse(const json& j, const std::string& file) {
  LoadContext ctx(file);
  if (!j.is_object()) ctx.Fail("an animation controller is one JSON object");
  auto c = std::make_unique<AnimatorController>();
  if (auto p = j.find("parameters"); p != j.end()) {
    if (!p->is_array()) ctx.Fail("\"parameters\" must be a list");
    for (auto& pj : *p) {
      AnimatorControllerParameter param;
      if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string())
        ctx.Fail("a parameter needs a \"name\"");
      param.name = pj["name"].get<std::string>();
      LoadContext::Scope s(ctx, "parameter '" + param.name + "'");
      std::string type = pj.value("type", std::string("Float"));
      if (type == "Float") param.type = AnimatorControllerParameterType::Float;
      else if (type == "Int") param.type = AnimatorControllerParameterType::Int;
      else if (type == "Bool") param.type = AnimatorControllerParameterType::Bool;
      else if (type == "Trigger") param.type = AnimatorControllerParameterType::Trigger;
      else ctx.Fail("unknown type '" + type + "' (Float, Int, Bool or Trigger)");
      if (auto d = pj.find("default"); d != pj.end()) {
        switch (param.type) {
          case AnimatorControllerParameterType::Float: detail::ReadFloat(param.defaultFloat, *d, ctx); break;
          case AnimatorControllerParameterType::Int: detail::ReadInt(param.defaultInt, *d, ctx); break;
          default: detail::ReadBool(param.defaultBool, *d, ctx); break;
        }
      }
      for (auto& existing : c->parameters)
        if (existing.name == param.name) ctx.Fail("the parameter is declared twice");
      c->parameters.push_back(param);
    }
  }
  if (auto l = j.find("layers"); l != j.end()) {
    if (!l->is_array()) ctx.Fail("\"layers\" must be a list");
    for (auto& lj : *l) {
      AnimatorControllerLayer layer;
      if (!lj.is_object()) ctx.Fail("a layer is an object");
      layer.name = lj.value("name", std::string("Layer ") + std::to_string(c->layers.size()));
      LoadContext::Scope s(ctx, "layer '" + layer.name + "'");
      if (auto w = lj.find("weight"); w != lj.end()) detail::ReadFloat(layer.defaultWeight, *w, ctx);
      if (auto sl = lj.find("syncedLayer"); sl != lj.end()) {
        detail::ReadInt(layer.syncedLayerIndex, *sl, ctx);
        if (layer.syncedLayerIndex < 0 || layer.syncedLayerIndex >= static_cast<int>(c->layers.size()))
          ctx.Fail("\"syncedLayer\" must name an earlier layer");
      }
      c->layers.push_back(layer);
    }
  }
  if (c->layers.empty()) c->layers.push_back({"Base Layer", 1, -1});
  c->source = j;
  return c;
}

std::unique_ptr<Asset> AnimatorController::LoadFromContent(const std::string& path) {
  std::string rel = path + ".json";
  std::ifstream f(Resources::ContentPath(rel));
  if (!f) {
    Log::Error("animation controller '" + path + "': no file " + rel);
    return nullptr;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  try {
    return Parse(json::parse(ss.str()), rel);
  } catch (const json::exception& e) {
    Log::Error(rel + ": not valid JSON: " + e.what());
  } catch (const LoadError& e) {
    Log::Error(e.what());
  }
  return nullptr;
}

BB_REGISTER_TYPES { Resources::RegisterAssetLoader(typeid(AnimatorController), &AnimatorController::LoadFromContent); }

}  // namespace bb

namespace bb {
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}
int AnimatorController::FindState(int, const std::string&) const { return -1; }
int AnimatorController::MachineLayer(int layer) const { return layer; }
}  // namespace bb
