#pragma once
// The renderer keeps to the OpenGL ES 3.0 / WebGL2 subset of GL on every build: the desktop
// reaches it through a GL 3.3 core context (libepoxy), the browser through WebGL2. The web
// build's headers declare nothing else, so a call outside the subset does not compile there.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
