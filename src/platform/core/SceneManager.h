#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"

class Scene;

// Scenes by name and build index. The build list is "Scenes/BuildSettings" (index 0 is the
// launch scene); each scene is the data file "Scenes/<name>". A load takes effect at the end of
// the frame: the active scene is destroyed, the new one built and awoken.
class SceneManager {
public:
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    static Scene& GetActiveScene();
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& name);
    static bool Exists(const std::string& name);
    static inline Event<Scene&> sceneLoaded;

    // Engine: builds the scene's objects into `scene` and awakes them.
    static bool BuildInto(const std::string& name, Scene& scene, std::string& error);
};
