#pragma once
#include <memory>

#include "framework/TypeName.h"
#include "platform/core/Asset.h"
#include "platform/core/Resources.h"

// A configuration asset loaded on first access from the resources folder at its type's name
// ("GameConfig"). Follows the resource cache: after it is unloaded, the next access loads again;
// a missing asset is looked up again on every access. T registers its fields.
template <class T> class ConfigBase : public Asset {
public:
    static std::shared_ptr<T> Instance() {
        if (auto live = mInstance.lock()) return live;
        auto loaded = Resources::Load<T>(TypeNameOf<T>());
        mInstance = loaded;
        return loaded;
    }

private:
    static inline std::weak_ptr<T> mInstance;
};
