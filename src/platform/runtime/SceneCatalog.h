#pragma once

#include <functional>
#include <map>
#include <string>

namespace tessarine {

class Runtime;

// Scenes by name. A scene is built in code: its builder creates the scene's objects through the runtime.
class SceneCatalog {
 public:
  using Builder = std::function<void(Runtime&)>;

  void add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool contains(const std::string& name) const { return builders_.contains(name); }
  const Builder* find(const std::string& name) const {
    auto found = builders_.find(name);
    return found == builders_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, Builder> builders_;
};

}  // namespace tessarine
