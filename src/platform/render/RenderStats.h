#pragma once

// What the last rendered frame cost; all zero headless.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0; // renderers drawn
    int shadowCasters = 0; // renderers drawn into the shadow map (none while it is kept)
    int particles = 0;
    int lines = 0; // line renderers drawn
    int uiBatches = 0;
    bool postProcessed = false;
};
