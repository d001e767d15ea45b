/*
 * Turns authored JSON values into typed fields and keeps the bookkeeping of a load or a copy. A
 * reader checks the value first and writes its output only on success, so a failed read leaves the
 * field as it was and LoadContext logs the error with its JSON path. References take two steps:
 * reading queues an object path with a callback, and ResolveDeferred looks the object up once the
 * tree exists. CloneContext::Find serves the copy side, answering from pairs collected beforehand.
 */
#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// Each part gets its own slash, so the parts "objects" and "3" give "/objects/3". With nothing
// pushed the result is "/".
std::string LoadContext::path() const {
  std::string p;
  for (const auto& part : path_) p += "/" + part;
  return p.empty() ? "/" : p;
}

void LoadContext::Error(const std::string& message) {
  ++errors_;
  LogError(file_, ": ", path(), ": ", message);
}

// The JSON path is stored now because path_ will have moved on by the time the reference is
// resolved. The callbacks made by the Ref codecs hold the address of the field, so that field must
// not move or die before ResolveDeferred.
void LoadContext::DeferObject(const std::string& objectPath, std::function<bool(GameObject*)> assign) {
  deferred_.push_back({objectPath, path(), std::move(assign)});
}

void LoadContext::ResolveDeferred(const std::function<GameObject*(const std::string&)>& find) {
  // The list is taken out first, so a callback that defers another reference adds to a fresh list
  // instead of the one being walked. Such a reference waits for the next call.
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& d : pending) {
    GameObject* g = find(d.objectPath);
    if (!g) {
      ++errors_;
      LogError(file_, ": ", d.jsonPath, ": no object at path '", d.objectPath, "'");
      continue;
    }
    if (!d.assign(g)) {
      ++errors_;
      LogError(file_, ": ", d.jsonPath, ": object '", d.objectPath, "' has no component of the referenced type");
    }
  }
}

// Returns null for an object that was not copied, which Map turns into the original pointer. The
// sort is put off until the first lookup after an Add.
Object* CloneContext::Find(const Object* original) const {
  if (!original || pairs_.empty()) return nullptr;
  if (!sorted_) {
    // Later pairs win, as they did when a pair was added twice.
    std::stable_sort(pairs_.begin(), pairs_.end(),
                     [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); });
    // Walking backwards makes unique keep the last pair added for a key and pack the survivors at
    // the end, so the front is erased. Sorted pairs (A,1), (A,2), (B,3) become (A,2), (B,3).
    auto last =
        std::unique(pairs_.rbegin(), pairs_.rend(), [](const auto& a, const auto& b) { return a.first == b.first; });
    pairs_.erase(pairs_.begin(), last.base());
    sorted_ = true;
  }
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                             [](const auto& p, const Object* o) { return std::less<const Object*>()(p.first, o); });
  // lower_bound stops at the first key not below the one wanted, which may be a different object,
  // so equality is still checked.
  return it != pairs_.end() && it->first == original ? it->second : nullptr;
}

std::optional<float> JsonFloat(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  // The range is tested as a double, before the cast: 1e39 is finite here but does not fit a
  // float.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(v);
}

// A negative result is carried as its two's complement bits, so -1 comes back as all ones and the
// caller's cast to a signed type restores -1. The unsigned branch does not look at lo, which
// relies on lo being zero or less, as the numeric limits passed by the codecs are.
std::optional<std::uint64_t> JsonIntegerBits(const nlohmann::json& j, std::int64_t lo, std::uint64_t hi) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > hi) return std::nullopt;
    return v;
  }
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<std::int64_t>();
  // The v > 0 test keeps negatives away from the unsigned comparison, where -1 would become a huge
  // number and be refused.
  if (v < lo || (v > 0 && static_cast<std::uint64_t>(v) > hi)) return std::nullopt;
  return static_cast<std::uint64_t>(v);
}

bool ReadIntegerField(const nlohmann::json& j, std::int64_t lo, std::uint64_t hi, std::uint64_t& bits,
                      LoadContext& ctx) {
  const std::optional<std::uint64_t> v = JsonIntegerBits(j, lo, hi);
  if (!v) {
    // is_number_integer is true for signed and unsigned values alike, so 300 for an 8-bit field
    // gets the range message while 2.5 gets the other one.
    ctx.Error(j.is_number_integer() ? "integer " + j.dump() + " is out of range (" + std::to_string(lo) + " to " +
                                          std::to_string(hi) + ")"
                                    : std::string("expected an integer"));
    return false;
  }
  bits = *v;
  return true;
}

bool ReadNumberField(const nlohmann::json& j, bool narrowToFloat, double& out, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number");
    return false;
  }
  if (narrowToFloat) {
    const std::optional<float> v = JsonFloat(j);
    if (!v) {
      ctx.Error("number " + j.dump() + " is out of range for this field");
      return false;
    }
    out = *v;
  } else {
    out = j.get<double>();
  }
  return true;
}

// Gives the position in names, which the enum codec uses as an index into its table, so both must
// have the same order. Matching is exact, including case.
std::optional<size_t> ReadNameField(const nlohmann::json& j, const std::vector<std::string>& names, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string& name = j.get_ref<const std::string&>();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
  }
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  ctx.Error("expected one of: " + list);
  return std::nullopt;
}

bool ReadArraySize(const nlohmann::json& j, size_t& size, LoadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected an array");
    return false;
  }
  size = j.size();
  return true;
}

// The const operator[] does no bounds check, so i must be below the size given by ReadArraySize.
const nlohmann::json& ArrayElement(const nlohmann::json& j, size_t i) { return j[i]; }

std::string JsonText(const nlohmann::json& j) { return j.dump(); }

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
  if (!j.is_boolean()) {
    ctx.Error("expected true or false");
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a text");
    return false;
  }
  out = j.get<std::string>();
  return true;
}

namespace {
template <int N, class V>
bool ReadVector(const nlohmann::json& j, V& out, LoadContext& ctx, bool allowShorter) {
  if (!j.is_array() || int(j.size()) > N || (!allowShorter && int(j.size()) != N) || j.empty()) {
    ctx.Error("expected an array of " + std::to_string(N) + " numbers");
    return false;
  }
  // All numbers are checked before the first is written, so a bad last element cannot leave out
  // half changed.
  for (size_t i = 0; i < j.size(); ++i) {
    if (!JsonFloat(j[i])) {
      ctx.Error("expected an array of " + std::to_string(N) + " numbers within float range");
      return false;
    }
  }
  for (size_t i = 0; i < j.size(); ++i) out[int(i)] = *JsonFloat(j[i]);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FieldCodec<glm::vec2>::Read(const nlohmann::json& j, glm::vec2& out, LoadContext& ctx) {
  return ReadVector<2>(j, out, ctx, false);
}
bool FieldCodec<glm::vec3>::Read(const nlohmann::json& j, glm::vec3& out, LoadContext& ctx) {
  // A short array fills only its leading components, so the rest come from the current value: [5]
  // keeps y and z, while [5, 6] sets z to 0 below.
  glm::vec3 v = out;
  if (!ReadVector<3>(j, v, ctx, true)) return false;
  if (j.size() == 2) v.z = 0;
  out = v;
  return true;
}
bool FieldCodec<glm::vec4>::Read(const nlohmann::json& j, glm::vec4& out, LoadContext& ctx) {
  return ReadVector<4>(j, out, ctx, false);
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        float v[4] = {1, 1, 1, 1};
        bool ok = true;
        // Takes two digits per channel after the '#'. "#FF8000" gives 1, 128/255 (about 0.502) and
        // 0, and alpha keeps its starting 1 because there is no fourth pair.
        for (size_t i = 1, k = 0; i + 1 < s.size() + 1 && i < s.size(); i += 2, ++k) {
          const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
          if (hi < 0 || lo < 0) ok = false;
          else v[k] = float(hi * 16 + lo) / 255.0f;
        }
        if (ok) {
          out = {v[0], v[1], v[2], v[3]};
          return true;
        }
      }
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      if (const std::optional<float> c = JsonFloat(j[i])) v[i] = *c;
      else ok = false;
    }
    if (ok) {
      out = {v[0], v[1], v[2], v[3]};
      return true;
    }
  }
  ctx.Error("expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
  return false;
}

// Null becomes an empty path, which the Ref codecs take as a null reference and assign at once
// without deferring.
bool ReadObjectPath(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
  if (j.is_null()) {
    out.clear();
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected the path of an object of this file, or null");
    return false;
  }
  out = j.get<std::string>();
  return true;
}

GameObject* ComponentOwner(Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace engine
