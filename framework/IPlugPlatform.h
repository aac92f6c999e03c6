// Platform types the framework and the plug-in share: the module handle type.
// On Windows it is the system's HINSTANCE; elsewhere an opaque pointer.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
using HINSTANCE = void*;
#endif

// The handle of the module this code lives in; the editor finds its images and
// font among this module's resources. Set once by the module entry of the
// binding, read by the editor's graphics factory. Defined once, in plugin/.
extern HINSTANCE gModuleInstance;
