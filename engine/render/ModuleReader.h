#pragma once
// Reads an authored JSON object into the named members of a plain struct (the modules of a
// particle system), one error line per bad or unknown key. Keys not given keep their value.
// For the .cpp of a reader: it brings the whole JSON library.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

template <class S>
class ModuleReader {
 public:
  ModuleReader(const nlohmann::json& j, S& out, LoadContext& ctx, const char* what)
      : j_(j), out_(out), ctx_(ctx), what_(what) {
    if (!j_.is_object()) {
      ctx_.Error(std::string("expected an object for ") + what_);
      ok_ = false;
    }
  }

  template <class F>
  ModuleReader& field(const char* name, F S::*member) {
    known_.push_back(name);
    if (j_.is_object() && j_.contains(name)) {
      ctx_.Push(name);
      ok_ = FieldCodec<F>::Read(j_[name], out_.*member, ctx_) && ok_;
      ctx_.Pop();
    }
    return *this;
  }

  bool has(const char* name) const { return j_.is_object() && j_.contains(name); }

  // Reports the keys no field() named; true when everything read.
  bool Finish() {
    if (!j_.is_object()) return false;
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      bool found = false;
      for (const auto& k : known_) found = found || k == it.key();
      if (found) continue;
      std::string list;
      for (const auto& k : known_) list += (list.empty() ? "" : ", ") + k;
      ctx_.Push(it.key());
      ctx_.Error(std::string(what_) + " has no field '" + it.key() + "' (fields: " + list + ")");
      ctx_.Pop();
      ok_ = false;
    }
    return ok_;
  }

 private:
  const nlohmann::json& j_;
  S& out_;
  LoadContext& ctx_;
  const char* what_;
  std::vector<std::string> known_;
  bool ok_ = true;
};

}  // namespace engine
