#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "framework/D_MonoSingleton.h"
#include "platform/core/Resources.h"

// Loads resources by path and keeps them for the run: every path is read at most once, also
// when nothing is there. The cache is keyed by path only.
class ResourceManager : public D_MonoSingleton<ResourceManager> {
public:
    template <class T> std::shared_ptr<T> LoadRes(const std::string& pPath) {
        auto it = mResDic.find(pPath);
        if (it == mResDic.end())
            it = mResDic.emplace(pPath, Resources::LoadAs(pPath, std::type_index(typeid(T)))).first;
        return std::dynamic_pointer_cast<T>(it->second);
    }

private:
    std::map<std::string, std::shared_ptr<Asset>> mResDic;
};
