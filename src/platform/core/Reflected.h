#pragma once

// Common polymorphic base of every type the registry can create by name or fill from data
// (objects, components, assets, records, states).
class Reflected {
public:
    virtual ~Reflected() = default;
};
