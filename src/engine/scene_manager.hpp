#pragma once
// Scene loading by name. A scene is made by a registered builder that returns its
// steps; a sync load runs them all at the end of the frame, an async load runs one
// per frame, reporting progress 0 to 0.9, and replaces the old scene at the end of
// the frame after the last step. Unknown names log an error and change nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prowl {

class Scene;
using SceneStep = std::function<void(Scene&)>;
// Makes the steps of one fresh build; steps may share state through their captures.
using SceneBuilder = std::function<std::vector<SceneStep>()>;

class AsyncOperation {
public:
    // 0 to 0.9 while the builder works, 1 once the scene is in place.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    float progress_ = 0.f;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static void Register(std::string name, SceneStep singleStep);
    static bool Exists(std::string_view name);
    static void LoadScene(std::string_view name);
    // Never null: an unknown name gives an operation that has failed and never ends.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();
    // Called after a scene has replaced the old one (and woken up).
    static int AddSceneLoaded(std::function<void(Scene&)> fn);
    static void RemoveSceneLoaded(int id);
    static void ClearRegistry();
};

}  // namespace prowl
